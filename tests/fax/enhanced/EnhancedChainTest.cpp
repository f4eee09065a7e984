// Both fax chains on generated broadcasts, through the line decoder as
// reception control drives them: the enhanced chain's pictures against the
// source, against its own noise-free picture, and against the zero-crossing
// chain's.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "measure/FaxChainRun.h"
#include "siggen/Renderer.h"

namespace {

using enhancedfax::Chain;
using enhancedfax::ChainOptions;
using enhancedfax::PictureCorrelation;
using enhancedfax::ReceivedFax;
using enhancedfax::ReceiveFax;

constexpr int kChartLines = 40;  // 20 s of picture

// One broadcast, rendered clean and at any noise level on demand.
struct Broadcast {
  Broadcast()
      : plan(enhancedfax::MeasurementBroadcast(), enhancedfax::MeasurementChart(kChartLines)) {}
  std::vector<int16_t> Recording(std::optional<double> snrDb, std::uint64_t seed = 7) const {
    siggen::RenderOptions options;
    options.snrDb = snrDb;
    options.seed = seed;
    return siggen::RenderToVector(plan, options);
  }
  siggen::FaxBroadcast plan;
};

ChainOptions Options(Chain chain, bool automaticStart = false) {
  ChainOptions options;
  options.chain = chain;
  options.automaticStart = automaticStart;
  return options;
}

// The picture lines between phasing and stop tone at 2 lines a row and a
// half: 20 phasing lines, the chart, part of the stop tone.
int ExpectedRows(int lines) {
  return (20 + lines) * 2 / 3;
}

TEST(EnhancedFaxChain, ACleanBroadcastGivesTheSourcePicture) {
  const Broadcast broadcast;
  const ChainOptions options = Options(Chain::Enhanced);
  const ReceivedFax fax = ReceiveFax(broadcast.Recording(std::nullopt), options);
  EXPECT_TRUE(fax.ended);
  EXPECT_GE(fax.rows, ExpectedRows(kChartLines));
  const double source = enhancedfax::SourceCorrelation(fax, broadcast.plan, options);
  RecordProperty("SourceCorrelation", std::to_string(source));
  EXPECT_GT(source, 0.97);
}

// The targets: the correlation of each noisy picture with the picture the
// same chain makes of the noise-free recording.
struct NoiseCase {
  double snrDb;
  double enhancedAtLeast;
};

class EnhancedFaxInNoise : public testing::TestWithParam<NoiseCase> {};

TEST_P(EnhancedFaxInNoise, KeepsItsPicture) {
  const Broadcast broadcast;
  const ChainOptions options = Options(Chain::Enhanced);
  const ReceivedFax clean = ReceiveFax(broadcast.Recording(std::nullopt), options);
  const ReceivedFax noisy = ReceiveFax(broadcast.Recording(GetParam().snrDb), options);
  EXPECT_EQ(noisy.rows, clean.rows);
  const double correlation = PictureCorrelation(clean.picture, noisy.picture);
  RecordProperty("Correlation", std::to_string(correlation));
  EXPECT_GT(correlation, GetParam().enhancedAtLeast);
}

INSTANTIATE_TEST_SUITE_P(Levels, EnhancedFaxInNoise,
                         testing::Values(NoiseCase{10, 0.95}, NoiseCase{3, 0.85},
                                         NoiseCase{0, 0.75}),
                         [](const auto& tc) {
                           return "Snr" + std::to_string(static_cast<int>(tc.param.snrDb)) + "dB";
                         });

// The choice of chain matters: on a noisy recording the two pictures
// differ, and the enhanced one stays much closer to its clean picture.
TEST(EnhancedFaxChain, OnANoisyRecordingBeatsTheZeroCrossingChain) {
  const Broadcast broadcast;
  const std::vector<int16_t> clean = broadcast.Recording(std::nullopt);
  const std::vector<int16_t> noisy = broadcast.Recording(3.0);
  const ChainOptions standard = Options(Chain::Standard), enhanced = Options(Chain::Enhanced);
  const ReceivedFax standardNoisy = ReceiveFax(noisy, standard);
  const ReceivedFax enhancedNoisy = ReceiveFax(noisy, enhanced);
  EXPECT_LT(PictureCorrelation(standardNoisy.picture, enhancedNoisy.picture), 0.6);
  const double s = PictureCorrelation(ReceiveFax(clean, standard).picture, standardNoisy.picture);
  const double e = PictureCorrelation(ReceiveFax(clean, enhanced).picture, enhancedNoisy.picture);
  RecordProperty("Standard", std::to_string(s));
  RecordProperty("Enhanced", std::to_string(e));
  EXPECT_GT(e, s + 0.4);
}

// Strict automatic start and the stop tone at 0 dB, through the unchanged
// line decoder: the picture starts at phasing and ends at the stop tone,
// not at the end of the recording, and has as many rows, starting at the
// same column, as from the clean recording.
TEST(EnhancedFaxChain, StartsAndStopsByItselfAtZeroDb) {
  const Broadcast broadcast;
  const ReceivedFax clean =
      ReceiveFax(broadcast.Recording(std::nullopt), Options(Chain::Enhanced, true));
  ASSERT_TRUE(clean.ended);
  ASSERT_GT(clean.rows, kChartLines * 2 / 3);
  for (std::uint64_t seed : {1u, 2u, 3u}) {
    const ReceivedFax fax =
        ReceiveFax(broadcast.Recording(0.0, seed), Options(Chain::Enhanced, true));
    EXPECT_TRUE(fax.startToneHeard) << seed;
    EXPECT_TRUE(fax.phasingFound) << seed;
    EXPECT_TRUE(fax.ended) << seed;
    EXPECT_GE(fax.endSeconds, broadcast.plan.StopStart()) << seed;
    EXPECT_LE(fax.endSeconds, broadcast.plan.BlackStart() + 2) << seed;
    EXPECT_NEAR(fax.rows, clean.rows, 1) << seed;
    // Phasing put the line start inside the white pulse, as in the clean
    // picture, not where a burst of noise happened to look white.
    EXPECT_GT(enhancedfax::AlignedCorrelation(clean.picture, fax.picture), 0.7) << seed;
  }
}

// Bad recordings: no start from noise or a lone tone, and a broadcast cut
// off in the picture gives the rows received so far without ending.
std::vector<int16_t> SingleTone(double hz, double seconds) {
  std::vector<int16_t> out(static_cast<std::size_t>(seconds * 44100));
  for (std::size_t n = 0; n < out.size(); ++n)
    out[n] =
        static_cast<int16_t>(std::lround(12000 * std::sin(2 * std::numbers::pi * hz * n / 44100)));
  return out;
}

TEST(EnhancedFaxChain, NoiseSilenceOrASingleToneStartsNoPicture) {
  const Broadcast broadcast;  // drowned 60 dB deep: noise alone
  for (const std::vector<int16_t>& recording :
       {broadcast.Recording(-60.0), std::vector<int16_t>(60 * 44100, 0), SingleTone(1900, 60)}) {
    const ReceivedFax fax = ReceiveFax(recording, Options(Chain::Enhanced, true));
    EXPECT_FALSE(fax.phasingFound);
    EXPECT_EQ(fax.rows, 0);
  }
}

TEST(EnhancedFaxChain, ATruncatedRecordingGivesWhatWasReceived) {
  const Broadcast broadcast;
  std::vector<int16_t> recording = broadcast.Recording(3.0);
  recording.resize(static_cast<std::size_t>((broadcast.plan.PictureStart() + 10) * 44100) + 123);
  const ReceivedFax fax = ReceiveFax(recording, Options(Chain::Enhanced, true));
  EXPECT_TRUE(fax.phasingFound);
  EXPECT_FALSE(fax.ended);
  EXPECT_GT(fax.rows, 5);
}

}  // namespace
