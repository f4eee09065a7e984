// corvo-decode's NAVTEX message output in this process: the line for each
// message, and a lost lock ending the message under way.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "cli/NavtexMessageOutput.h"
#include "support/TempFolder.h"

namespace {

struct LineCase {
  const char* header;
  ErrorCount errors;
  Outcome outcome;
  const char* line;
};

class MessageLines : public testing::TestWithParam<LineCase> {};

TEST_P(MessageLines, GiveIdentitySubjectRatioAndOutcome) {
  const LineCase& c = GetParam();
  EXPECT_EQ(MessageLine(ParseHeader(c.header), c.errors, c.outcome), c.line);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, MessageLines,
    testing::Values(
        LineCase{" GA01", {0, 80}, Outcome::kNew, "GA01\tNavigational warnings\t0.0%\tnew"},
        LineCase{" OB12", {3, 40}, Outcome::kAgain, "OB12\tMeteorological warnings\t7.5%\tagain"},
        LineCase{
            " KD99", {1, 1000}, Outcome::kRepeat, "KD99\tSearch and rescue, piracy\t0.1%\trepeat"},
        LineCase{" ZQ05", {0, 10}, Outcome::kRejected, "ZQ05\tQ\t0.0%\trejected"},
        LineCase{" F*05", {1, 10}, Outcome::kNew, "unidentified\t-\t10.0%\tnew"}));

std::string Contents(std::FILE* file) {
  std::rewind(file);
  std::string text;
  for (int c; (c = std::fgetc(file)) != EOF;) text.push_back(static_cast<char>(c));
  return text;
}

TEST(NavtexMessageOutput, ALostLockEndsTheMessageUnderWay) {
  TempFolder folder;
  NavtexSelection selection;
  SystemClock clock;
  SilentNotifier notifier;
  std::FILE* lines = std::tmpfile();
  ASSERT_NE(lines, nullptr);
  NavtexMessageOutput output(folder / "store", selection, clock, notifier, lines);
  ASSERT_TRUE(output.Open());
  for (unsigned char c : std::string("ZCZC GA01\r\nWRECK ")) output.PutChar(c);
  output.SetStatus(1, "LOCKED    ");
  output.SetStatus(0, "SEEKING    ");  // not the frame state
  EXPECT_EQ(Contents(lines), "");
  output.SetStatus(1, "SEEKING    ");
  EXPECT_EQ(Contents(lines), "GA01\tNavigational warnings\t0.0%\tnew\n");
  for (unsigned char c : std::string("AND MORE\r\nNNNN")) output.PutChar(c);
  output.EndOfReception();
  EXPECT_EQ(Contents(lines), "GA01\tNavigational warnings\t0.0%\tnew\n");
  std::fclose(lines);
}

}  // namespace
