// The enhanced fax chain on a fading channel (CCIR moderate, two paths),
// noise-free, with the tones 300 Hz high and index 288: the recordings on
// which the strict automatic start once took the start tone's swings past
// white for phasing and began the picture at a column of chance.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "measure/FaxGrid.h"
#include "measure/FaxScore.h"

namespace {

struct FadingCase {
  int linesPerMinute;
  std::uint64_t seed;
};

measure::FaxCase Faded(int linesPerMinute) {
  measure::FaxCase c;
  c.linesPerMinute = linesPerMinute;
  c.indexOfCooperation = 288;
  c.offsetHz = 300;
  c.channel = siggen::HfChannel::Moderate;
  return c;
}

// Any phasing line may start either picture, so rows may move freely within
// phasing; columns only by a few pixels (as on a clean broadcast).
constexpr int kFewColumns = 16;

double BestAlignment(const enhancedfax::ReceivedFax& fax, const measure::SourceFaxes& sources) {
  double best = -1;
  for (const enhancedfax::ReceivedFax& source : sources)
    best = std::max(best, enhancedfax::AlignedCorrelation(source.picture, fax.picture,
                                                          measure::kPhasingLines, kFewColumns));
  return best;
}

class FadedBroadcast : public testing::TestWithParam<FadingCase> {};

TEST_P(FadedBroadcast, StartsAtThePhasingPulse) {
  const measure::FaxCase c = Faded(GetParam().linesPerMinute);
  const auto recording =
      siggen::RenderToVector(measure::CaseBroadcast(c), measure::CaseRender(c, GetParam().seed));
  const enhancedfax::ReceivedFax fax = enhancedfax::ReceiveFax(
      recording, measure::MeasuredChain(enhancedfax::Chain::Enhanced, c.linesPerMinute, 288));
  ASSERT_TRUE(fax.phasingFound);
  const double correlation = BestAlignment(fax, measure::SourceFax(c.linesPerMinute, 288));
  testing::Test::RecordProperty("Correlation", std::to_string(correlation));
  // The zero-crossing chain scores 0.87 ... 0.88 on these; a picture begun
  // at the wrong column scored 0.05 ... 0.5.
  EXPECT_GT(correlation, 0.8);
}

// Seed 1 is a fade that misled the start at both speeds.
INSTANTIATE_TEST_SUITE_P(Seeds, FadedBroadcast,
                         testing::Values(FadingCase{240, 1}, FadingCase{120, 1}),
                         [](const auto& tc) {
                           return "Lpm" + std::to_string(tc.param.linesPerMinute) + "Seed" +
                                  std::to_string(tc.param.seed);
                         });

}  // namespace
