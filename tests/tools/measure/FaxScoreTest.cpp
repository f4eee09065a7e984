// What the fax measurement measures: the broadcasts of its grid, the score
// against the source picture, and the rows its threads bring back.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "measure/FaxGridRun.h"
#include "measure/FaxScore.h"

namespace {

using enhancedfax::ReceivedFax;
using measure::FaxCase;

// The shortest broadcasts: 240 lines a minute.
FaxCase Fast(double offsetHz, std::optional<double> snrDb = std::nullopt) {
  FaxCase c;
  c.linesPerMinute = 240;
  c.offsetHz = offsetHz;
  c.snrDb = snrDb;
  return c;
}

TEST(FaxGrid, TonesFollowTheConventionMovedByTheOffset) {
  for (double offset : measure::FaxGrid{}.offsets) {
    const siggen::FaxBroadcast b = measure::CaseBroadcast(Fast(offset));
    EXPECT_EQ(b.BlackHz(), 1500 + offset);
    EXPECT_EQ(b.WhiteHz(), 2300 + offset);
    EXPECT_EQ(b.PhasingLines(), measure::kPhasingLines);
  }
  const siggen::FaxBroadcast source = measure::SourceBroadcast(60, 288);
  EXPECT_EQ(source.BlackHz(), 1600);
  EXPECT_EQ(source.WhiteHz(), 2400);
  EXPECT_EQ(source.LineSeconds(), 1.0);
  EXPECT_EQ(source.StopStart() - source.PictureStart(), measure::kChartLines);
}

TEST(FaxGrid, EveryCombinationOnce) {
  measure::FaxGrid grid;
  grid.linesPerMinute = {60, 240};
  grid.offsets = {0, 300};
  const std::vector<FaxCase> cases = measure::GridCases(grid);
  ASSERT_EQ(cases.size(), 2u * 2 * 4 * 2 * 2);
  EXPECT_EQ(cases.front().linesPerMinute, 60);
  EXPECT_EQ(cases.back().linesPerMinute, 240);
  EXPECT_EQ(cases.back().channel, siggen::HfChannel::Moderate);
  EXPECT_EQ(cases.back().snrDb, 3.0);
  for (std::size_t a = 0; a < cases.size(); ++a)
    for (std::size_t b = a + 1; b < cases.size(); ++b)
      EXPECT_FALSE(measure::CaseLabel(cases[a]) == measure::CaseLabel(cases[b])) << a << " " << b;
}

// The score of pictures made from the source picture itself.
struct Made {
  const char* name;
  ReceivedFax (*make)(const ReceivedFax& source);
  bool saved;
  double atLeast, atMost;
};

ReceivedFax Same(const ReceivedFax& s) {
  return s;
}
ReceivedFax ThreeColumnsLate(const ReceivedFax& s) {
  ReceivedFax late = s;
  late.picture.insert(late.picture.begin(), 3, 255);
  return late;
}
ReceivedFax Negative(const ReceivedFax& s) {
  ReceivedFax negative = s;
  for (auto& v : negative.picture) v = static_cast<std::uint8_t>(255 - v);
  return negative;
}
ReceivedFax Flat(const ReceivedFax& s) {
  ReceivedFax flat = s;
  std::fill(flat.picture.begin(), flat.picture.end(), 128);
  return flat;
}
ReceivedFax FiveRows(const ReceivedFax& s) {
  ReceivedFax shortened = s;
  shortened.rows = measure::kShortestSavedPicture;
  shortened.picture.resize(static_cast<std::size_t>(shortened.rows) * ReceivedFax::kWidth);
  return shortened;
}
ReceivedFax FirstHalf(const ReceivedFax& s) {
  ReceivedFax half = s;
  half.rows = s.rows / 2;
  half.picture.resize(static_cast<std::size_t>(half.rows) * ReceivedFax::kWidth);
  return half;
}
ReceivedFax Mirrored(const ReceivedFax& s) {
  ReceivedFax mirrored = s;
  for (auto row = mirrored.picture.begin(); row != mirrored.picture.end();
       row += ReceivedFax::kWidth)
    std::reverse(row, row + ReceivedFax::kWidth);
  return mirrored;
}

class FaxScoreOf : public testing::TestWithParam<Made> {};

TEST_P(FaxScoreOf, APictureMadeFromTheSource) {
  const measure::SourceFaxes sources = measure::SourceFax(240, 576);
  ASSERT_FALSE(sources.empty());
  ASSERT_GT(sources.front().rows, 2 * measure::kShortestSavedPicture);
  const measure::ChainScore score =
      measure::ScoreReceived(GetParam().make(sources.back()), sources);
  EXPECT_EQ(score.saved, GetParam().saved);
  EXPECT_GE(score.correlation, GetParam().atLeast);
  EXPECT_LE(score.correlation, GetParam().atMost);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, FaxScoreOf,
    testing::Values(Made{"Itself", Same, true, 1 - 1e-9, 1 + 1e-9},
                    Made{"StartedLate", ThreeColumnsLate, true, 0.999, 1 + 1e-9},
                    Made{"Negative", Negative, true, -1, 0}, Made{"Flat", Flat, true, 0, 0},
                    Made{"EndedHalfway", FirstHalf, true, 0.5, 0.85},
                    Made{"Mirrored", Mirrored, true, -1, 0.5},
                    Made{"TooShortToKeep", FiveRows, false, 0, 0}),
    [](const auto& tested) { return std::string(tested.param.name); });

// Tuned to the receiver's own tone scale and free of noise, both chains
// save the chart as sent, at the speed both already handle.
TEST(FaxMeasureCase, BothChainsSaveACleanTunedBroadcastAsSent) {
  FaxCase tuned = Fast(100);
  tuned.linesPerMinute = 120;
  const measure::SourceFaxes sources = measure::SourceFax(120, 576);
  const measure::FaxRow row = measure::MeasureCase(tuned, sources, 1);
  for (const measure::ChainScore* s : {&row.standard, &row.enhanced}) {
    EXPECT_TRUE(s->saved);
    EXPECT_NEAR(s->rows, sources.front().rows, 2);
    EXPECT_GT(s->correlation, 0.97);
  }
}

measure::FaxRow SeedRun(measure::ChainScore standard, measure::ChainScore enhanced) {
  return {Fast(100), standard, enhanced};
}

constexpr measure::ChainScore kNothing{false, 0, 0};

// Written from the rule, not from the code: majority saved, means over the
// saved pictures only.
TEST(FaxCombinedRow, SavedByMostSeedsAveragedOverTheSavedPictures) {
  struct Case {
    std::vector<measure::ChainScore> runs;
    measure::ChainScore combined;
  };
  const std::vector<Case> table{
      {{{true, 40, 0.9}}, {true, 40, 0.9}},
      {{{true, 40, 0.8}, {true, 43, 0.4}, {true, 46, 0.6}}, {true, 43, 0.6}},
      {{{true, 40, 0.8}, kNothing, {true, 50, 0.2}}, {true, 45, 0.5}},
      {{{true, 40, 0.8}, kNothing}, {false, 40, 0.8}},
      {{kNothing, kNothing, {true, 30, 0.7}}, {false, 30, 0.7}},
      {{kNothing, kNothing}, kNothing},
  };
  for (std::size_t k = 0; k < table.size(); ++k) {
    std::vector<measure::FaxRow> bySeed;
    for (const measure::ChainScore& s : table[k].runs) bySeed.push_back(SeedRun(s, kNothing));
    const measure::FaxRow row = measure::CombinedRow(bySeed);
    EXPECT_EQ(row.standard.saved, table[k].combined.saved) << k;
    EXPECT_EQ(row.standard.rows, table[k].combined.rows) << k;
    EXPECT_NEAR(row.standard.correlation, table[k].combined.correlation, 1e-12) << k;
    EXPECT_FALSE(row.enhanced.saved) << k;
  }
}

TEST(FaxMeasureCases, SeveralSeedsAreTheMeanOfTheSeedsMeasuredOneByOne) {
  const std::vector<FaxCase> cases{Fast(300, 3)};
  std::vector<measure::FaxRow> bySeed;
  for (std::uint64_t seed : {7u, 8u}) bySeed.push_back(measure::MeasureCases(cases, seed, 1)[0]);
  const std::vector<measure::FaxRow> rows = measure::MeasureCases(cases, 7, 2, 2);
  ASSERT_EQ(rows.size(), 1u);
  const measure::FaxRow expected = measure::CombinedRow(bySeed);
  for (auto chain : {&measure::FaxRow::standard, &measure::FaxRow::enhanced}) {
    EXPECT_EQ((rows[0].*chain).saved, (expected.*chain).saved);
    EXPECT_EQ((rows[0].*chain).rows, (expected.*chain).rows);
    EXPECT_EQ((rows[0].*chain).correlation, (expected.*chain).correlation);
  }
  // Two seeds, two noises: the mean is not one seed's score.
  EXPECT_NE(bySeed[0].enhanced.correlation, bySeed[1].enhanced.correlation);
}

TEST(FaxMeasureCases, ThreadsChangeNothingButTheTime) {
  const std::vector<FaxCase> cases{Fast(100, 10), Fast(300, 3), Fast(-150)};
  const std::vector<measure::FaxRow> alone = measure::MeasureCases(cases, 5, 1);
  const std::vector<measure::FaxRow> together = measure::MeasureCases(cases, 5, 3);
  ASSERT_EQ(alone.size(), cases.size());
  ASSERT_EQ(together.size(), cases.size());
  for (std::size_t k = 0; k < cases.size(); ++k) {
    EXPECT_EQ(measure::CaseLabel(together[k].what), measure::CaseLabel(cases[k]));
    for (auto chain : {&measure::FaxRow::standard, &measure::FaxRow::enhanced}) {
      EXPECT_EQ((together[k].*chain).saved, (alone[k].*chain).saved) << k;
      EXPECT_EQ((together[k].*chain).rows, (alone[k].*chain).rows) << k;
      EXPECT_EQ((together[k].*chain).correlation, (alone[k].*chain).correlation) << k;
    }
  }
  // Different cases, different pictures: the rows are not one result copied.
  EXPECT_NE(alone[0].standard.correlation, alone[1].standard.correlation);
}

}  // namespace
