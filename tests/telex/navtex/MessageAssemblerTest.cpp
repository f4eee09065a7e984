#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NavtexTestSupport.h"
#include "telex/navtex/MessageAssembler.h"

namespace {

struct HeaderCase {
  const char* line;  // what follows "ZCZC" up to the end of its line
  const char* identity;
};

class HeaderParsing : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(HeaderParsing, GivesTheIdentityOrUnidentified) {
  EXPECT_EQ(IdentityText(ParseHeader(GetParam().line)), GetParam().identity);
}

INSTANTIATE_TEST_SUITE_P(
    Headers, HeaderParsing,
    ::testing::Values(HeaderCase{" FA01", "FA01"}, HeaderCase{" ZZ99", "ZZ99"},
                      HeaderCase{" AB00", "AB00"}, HeaderCase{"  OE17  ", "OE17"},
                      HeaderCase{"", "unidentified"}, HeaderCase{" ", "unidentified"},
                      HeaderCase{"FA01", "unidentified"}, HeaderCase{" F*01", "unidentified"},
                      HeaderCase{" FA#1", "unidentified"}, HeaderCase{" FA0*", "unidentified"},
                      HeaderCase{" fa01", "unidentified"}, HeaderCase{" FA1", "unidentified"},
                      HeaderCase{" FA012", "unidentified"}, HeaderCase{" 1A01", "unidentified"},
                      HeaderCase{" F101", "unidentified"}, HeaderCase{" FAO1", "unidentified"},
                      HeaderCase{" FA 01", "unidentified"}));

TEST(HeaderParsing, SplitsTheFields) {
  const NavtexIdentity id = ParseHeader(" KL42");
  EXPECT_TRUE(id.identified);
  EXPECT_EQ(id.station, 'K');
  EXPECT_EQ(id.subject, 'L');
  EXPECT_EQ(id.serial, 42);
}

// How a stream of characters is cut into messages.
struct StreamCase {
  const char* name;
  std::string stream;
  bool pauseAfter;  // the caller signals a pause after the stream
  bool endAfter;    // then the reception ends
  struct Expected {
    const char* identity;
    std::string text;
    MessageEnd end;
  };
  std::vector<Expected> messages;
};

class MessageCutting : public ::testing::TestWithParam<StreamCase> {};

TEST_P(MessageCutting, HandsOnEachMessageWithHowItEnded) {
  CollectedMessages out;
  MessageAssembler assembler(out);
  Feed(assembler, GetParam().stream);
  if (GetParam().pauseAfter) assembler.Pause();
  if (GetParam().endAfter) assembler.EndOfReception();
  const auto& expected = GetParam().messages;
  ASSERT_EQ(out.messages.size(), expected.size());
  for (std::size_t n = 0; n < expected.size(); ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(IdentityText(out.messages[n].id), expected[n].identity);
    EXPECT_EQ(out.messages[n].text, expected[n].text);
    EXPECT_EQ(out.messages[n].end, expected[n].end);
  }
  EXPECT_FALSE(assembler.InMessage());
}

const std::string kFa01 = "ZCZC FA01\r\nGALE WARNING\r\nNNNN";
const std::string kOb12 = "ZCZC OB12\r\nFOG\r\nNNNN";

INSTANTIATE_TEST_SUITE_P(
    Streams, MessageCutting,
    ::testing::Values(
        StreamCase{"Clean",
                   "]]]]" + kFa01 + "\r\n[[[",
                   false,
                   false,
                   {{"FA01", kFa01, MessageEnd::kEndMark}}},
        StreamCase{"TwoInARow",
                   kFa01 + "\r\n\r\n" + kOb12 + "\r\n",
                   false,
                   false,
                   {{"FA01", kFa01, MessageEnd::kEndMark}, {"OB12", kOb12, MessageEnd::kEndMark}}},
        StreamCase{"EndLostThenNextHeader",
                   "ZCZC FA01\r\nGALE W**N ZCZC OB12\r\nFOG\r\nNNNN",
                   false,
                   false,
                   {{"FA01", "ZCZC FA01\r\nGALE W**N ", MessageEnd::kNextHeader},
                    {"OB12", kOb12, MessageEnd::kEndMark}}},
        StreamCase{"EndLostThenPause",
                   "ZCZC FA01\r\nGALE W*RNING\r\nNN*N",
                   true,
                   false,
                   {{"FA01", "ZCZC FA01\r\nGALE W*RNING\r\nNN*N", MessageEnd::kPause}}},
        StreamCase{"ReceptionEndsMidMessage",
                   "ZCZC FA01\r\nGALE",
                   false,
                   true,
                   {{"FA01", "ZCZC FA01\r\nGALE", MessageEnd::kReceptionEnd}}},
        StreamCase{"HeaderWithNothingAfter",
                   "ZCZC",
                   false,
                   true,
                   {{"unidentified", "ZCZC", MessageEnd::kReceptionEnd}}},
        StreamCase{"HeaderCutByPause",
                   "ZCZC FA",
                   true,
                   false,
                   {{"unidentified", "ZCZC FA", MessageEnd::kPause}}},
        StreamCase{"DamagedHeader",
                   "ZCZC F*01\r\nTEXT\r\nNNNN",
                   false,
                   false,
                   {{"unidentified", "ZCZC F*01\r\nTEXT\r\nNNNN", MessageEnd::kEndMark}}},
        StreamCase{"HeaderLineRunsOn",
                   "ZCZC FA01 AND MORE TEXT\r\nNNNN",
                   false,
                   false,
                   {{"unidentified", "ZCZC FA01 AND MORE TEXT\r\nNNNN", MessageEnd::kEndMark}}},
        StreamCase{"LostCharactersKept",
                   "ZCZC FA01\r\n*A*E\r\nNNNN",
                   false,
                   false,
                   {{"FA01", "ZCZC FA01\r\n*A*E\r\nNNNN", MessageEnd::kEndMark}}},
        StreamCase{"NoiseOnly", "*#*Q]]]][[[NNNN ZCZ*C ZCXC", true, true, {}},
        StreamCase{"EndMarkOutsideAMessage",
                   "NNNN" + kOb12,
                   false,
                   false,
                   {{"OB12", kOb12, MessageEnd::kEndMark}}},
        StreamCase{"PauseBetweenMessagesEndsNothing",
                   kFa01,
                   true,
                   true,
                   {{"FA01", kFa01, MessageEnd::kEndMark}}}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(MessageCutting, AMessageWithoutEndIsCutAtTheLimitAndTheNextOneStillArrives) {
  CollectedMessages out;
  MessageAssembler assembler(out);
  Feed(assembler, "ZCZC FA01\r\n");
  for (int n = 0; n < 1024 * 1024; ++n) assembler.PutChar('A' + n % 26);
  Feed(assembler, kOb12);
  ASSERT_EQ(out.messages.size(), 2u);
  EXPECT_EQ(IdentityText(out.messages[0].id), "FA01");
  EXPECT_EQ(out.messages[0].end, MessageEnd::kTooLong);
  EXPECT_EQ(out.messages[0].text.size(), MessageAssembler::kMaxMessage);
  EXPECT_EQ(out.messages[1].text, kOb12);
}

TEST(MessageCutting, ResetDropsTheOpenMessage) {
  CollectedMessages out;
  MessageAssembler assembler(out);
  Feed(assembler, "ZCZC FA01\r\nGALE");
  assembler.Reset();
  assembler.EndOfReception();
  Feed(assembler, kOb12);
  ASSERT_EQ(out.messages.size(), 1u);
  EXPECT_EQ(out.messages[0].text, kOb12);
}

struct RatioCase {
  std::size_t lost;
  std::size_t total;
  bool correct;
};

class ErrorRatios : public ::testing::TestWithParam<RatioCase> {};

TEST_P(ErrorRatios, CorrectOnlyBelowFourPercent) {
  const ErrorCount count{GetParam().lost, GetParam().total};
  EXPECT_EQ(ReceivedCorrectly(count), GetParam().correct);
}

INSTANTIATE_TEST_SUITE_P(Ratios, ErrorRatios,
                         ::testing::Values(RatioCase{0, 100, true}, RatioCase{3, 100, true},
                                           RatioCase{39, 1000, true}, RatioCase{4, 100, false},
                                           RatioCase{1, 25, false}, RatioCase{40, 1000, false},
                                           RatioCase{100, 100, false}, RatioCase{0, 0, false}));

TEST(ErrorRatios, CountsTheLostMarksInTheText) {
  const ErrorCount count = CountErrors("ZCZC FA01\r\nG#LE *#\r\nNNNN");
  EXPECT_EQ(count.lost, 3u);
  EXPECT_EQ(count.total, 24u);
  EXPECT_DOUBLE_EQ(ErrorRatio(count), 3.0 / 24.0);
}

}  // namespace
