// The fax measurement's verdict and table, on rows made up for the purpose.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "measure/FaxTable.h"

namespace {

using measure::ChainScore;
using measure::FaxRow;

constexpr ChainScore kLost{false, 0, 0};

ChainScore Saved(double correlation) {
  return {true, 40, correlation};
}

FaxRow Row(std::optional<double> snr, ChainScore standard, ChainScore enhanced) {
  measure::FaxCase c;
  c.snrDb = snr;
  return {c, standard, enhanced};
}

struct VerdictCase {
  const char* name;
  FaxRow row;
  bool lost, worse, missingStrong;
};

class FaxVerdict : public testing::TestWithParam<VerdictCase> {};

TEST_P(FaxVerdict, CountsTheRowWhereItBelongs) {
  const VerdictCase& v = GetParam();
  // The row among good ones, to see its own index come back.
  const FaxRow good = Row(20, Saved(0.9), Saved(0.95));
  const measure::FaxVerdict verdict = measure::JudgeRows({good, v.row, good});
  const std::vector<std::size_t> itself{1};
  EXPECT_EQ(verdict.enhancedLost, v.lost ? itself : std::vector<std::size_t>{});
  EXPECT_EQ(verdict.enhancedWorse, v.worse ? itself : std::vector<std::size_t>{});
  EXPECT_EQ(verdict.enhancedMissingStrong, v.missingStrong ? itself : std::vector<std::size_t>{});
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FaxVerdict,
    testing::Values(
        VerdictCase{"BothGood", Row(10, Saved(0.8), Saved(0.8)), false, false, false},
        VerdictCase{"WorseBeyondTolerance", Row(3, Saved(0.8), Saved(0.77)), false, true, false},
        VerdictCase{"WorseWithinTolerance", Row(3, Saved(0.8), Saved(0.785)), false, false, false},
        VerdictCase{"LostWeak", Row(3, Saved(0.5), kLost), true, false, false},
        VerdictCase{"LostStrong", Row(10, Saved(0.5), kLost), true, false, true},
        VerdictCase{"LostClean", Row(std::nullopt, Saved(0.5), kLost), true, false, true},
        VerdictCase{"BothLostClean", Row(std::nullopt, kLost, kLost), false, false, true},
        VerdictCase{"BothLostWeak", Row(9.5, kLost, kLost), false, false, false},
        VerdictCase{"OnlyEnhancedSaved", Row(3, kLost, Saved(0.2)), false, false, false}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST(FaxVerdict, ToleranceIsTheCallersChoice) {
  const std::vector<FaxRow> rows{Row(3, Saved(0.8), Saved(0.75))};
  EXPECT_EQ(measure::JudgeRows(rows, 0.1).enhancedWorse.size(), 0u);
  EXPECT_EQ(measure::JudgeRows(rows, 0.01).enhancedWorse.size(), 1u);
}

std::vector<FaxRow> TwoRows() {
  FaxRow mistuned = Row(10, Saved(0.9876), kLost);
  mistuned.what.linesPerMinute = 60;
  mistuned.what.indexOfCooperation = 288;
  mistuned.what.offsetHz = -150;
  mistuned.what.channel = siggen::HfChannel::Moderate;
  return {Row(std::nullopt, Saved(0.5), Saved(0.25)), mistuned};
}

std::string Printed(measure::TableStyle style) {
  std::ostringstream out;
  measure::PrintFaxTable(TwoRows(), style, out);
  return out.str();
}

TEST(FaxTable, MarkdownHasAHeaderAndOneLineOfElevenCellsPerRow) {
  std::istringstream lines(Printed(measure::TableStyle::Markdown));
  std::vector<std::string> table;
  for (std::string line; std::getline(lines, line);) table.push_back(line);
  ASSERT_EQ(table.size(), 4u);
  EXPECT_EQ(table[1], "|---|---|---|---|---|---|---|---|---|---|---|");
  for (const std::string& line : table) EXPECT_EQ(std::count(line.begin(), line.end(), '|'), 12);
  EXPECT_EQ(table[2], "| 120 | 576 | white | +0 | clean | yes | 40 | 0.500 | yes | 40 | 0.250 |");
  EXPECT_EQ(table[3], "| 60 | 288 | moderate | -150 | +10 | yes | 40 | 0.988 | no | 0 | - |");
}

TEST(FaxTable, PlainShowsTheSameFacts) {
  const std::string table = Printed(measure::TableStyle::Plain);
  EXPECT_NE(table.find("  60  288  moderate   -150    +10  yes   40  0.988   no     0      -\n"),
            std::string::npos)
      << table;
  EXPECT_EQ(table.find('|'), std::string::npos);
}

TEST(FaxTable, VerdictCountsAndNamesTheCases) {
  const std::vector<FaxRow> rows = TwoRows();
  std::ostringstream out;
  measure::PrintVerdict(rows, measure::JudgeRows(rows), 0.02, out);
  const std::string text = out.str();
  EXPECT_NE(text.find("Summary of 2 rows: enhanced saved nothing where standard did: 1; enhanced "
                      "correlation lower by more than 0.020: 1; enhanced saved nothing from "
                      "noise-free to +10 dB: 1\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("Enhanced correlation lower: 120/576 white +0 Hz clean\n"), std::string::npos)
      << text;
  EXPECT_NE(text.find("where standard did: 60/288 moderate -150 Hz +10 dB\n"), std::string::npos)
      << text;
}

}  // namespace
