// The fax broadcast as a receiver hears it: tones on the brightness scale,
// start and stop tones at their alternation rates, phasing pulses and line
// timing at every speed, measured on the rendered audio.

#include <gtest/gtest.h>

#include <cmath>

#include "CaseName.h"
#include "SignalProbe.h"
#include "siggen/FaxBroadcast.h"
#include "siggen/Renderer.h"

namespace {

constexpr double kRate = 44100.0;

siggen::FaxParameters ShortBroadcast() {
  siggen::FaxParameters p;
  p.startSeconds = 1.0;
  p.phasingSeconds = 1.0;
  p.stopSeconds = 1.0;
  p.blackSeconds = 1.0;
  return p;
}

// Rows of one grey value each.
siggen::GreyImage RowsOf(const std::vector<int>& greys, int width = 32) {
  siggen::GreyImage image;
  image.width = width;
  image.height = static_cast<int>(greys.size());
  for (int grey : greys) image.pixels.insert(image.pixels.end(), width, static_cast<uint8_t>(grey));
  return image;
}

std::vector<std::int16_t> Render(const siggen::FrequencyPlan& plan) {
  return siggen::RenderToVector(plan, siggen::RenderOptions{});
}

// Zero-crossing frequency over the middle 80 % of a span of time.
double MeasuredHz(const std::vector<std::int16_t>& audio, double from, double to) {
  const double margin = (to - from) * 0.1;
  return probe::ZeroCrossingFrequency(audio, kRate, probe::SampleAt(from + margin, kRate),
                                      probe::SampleAt(to - margin, kRate));
}

struct ScaleCase {
  double centre, deviation;
};
class FaxScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(FaxScaleTest, SteadyRowsSoundAtTheirGreyLevelsTone) {
  siggen::FaxParameters p = ShortBroadcast();
  p.centreHz = GetParam().centre;
  p.deviationHz = GetParam().deviation;
  const std::vector<int> greys = {0, 51, 102, 153, 204, 255};
  const siggen::FaxBroadcast fax(p, RowsOf(greys));
  const auto audio = Render(fax);
  const double black = p.centreHz - p.deviationHz;
  for (std::size_t row = 0; row < greys.size(); ++row) {
    const double start = fax.PictureStart() + static_cast<double>(row) * fax.LineSeconds();
    const double expected = black + 2.0 * p.deviationHz * greys[row] / 255.0;
    EXPECT_NEAR(MeasuredHz(audio, start, start + fax.LineSeconds()), expected, 1.0)
        << "row " << row;
  }
}

INSTANTIATE_TEST_SUITE_P(Scales, FaxScaleTest,
                         ::testing::Values(ScaleCase{2000.0, 400.0},  // receiver's scale
                                           ScaleCase{1900.0, 400.0},  // 1500 / 2300 Hz
                                           ScaleCase{1700.0, 150.0}));

TEST(FaxBroadcastTest, DefaultsPutBlackAt1600AndWhiteAt2400) {
  const siggen::FaxBroadcast fax(siggen::FaxParameters{}, RowsOf({0}));
  EXPECT_DOUBLE_EQ(fax.BlackHz(), 1600.0);
  EXPECT_DOUBLE_EQ(fax.WhiteHz(), 2400.0);
  EXPECT_DOUBLE_EQ(fax.ToneOf(255), 2400.0);
}

TEST(FaxBroadcastTest, RowIsScannedLeftToRightOverTheLine) {
  // Left half black, right half white: the tone switches mid-line.
  siggen::GreyImage image;
  image.width = 2;
  image.height = 1;
  image.pixels = {0, 255};
  const siggen::FaxBroadcast fax(ShortBroadcast(), image);
  const auto audio = Render(fax);
  const double line = fax.LineSeconds();
  const double start = fax.PictureStart();
  EXPECT_NEAR(MeasuredHz(audio, start, start + line / 2), 1600.0, 1.0);
  EXPECT_NEAR(MeasuredHz(audio, start + line / 2, start + line), 2400.0, 1.0);
}

struct ToneCase {
  const char* name;
  int ioc;
  bool stopTone;
  double alternationHz;
};
class FaxAlternationTest : public ::testing::TestWithParam<ToneCase> {};

TEST_P(FaxAlternationTest, ToneAlternatesBlackAndWhiteAtItsRate) {
  siggen::FaxParameters p = ShortBroadcast();
  p.indexOfCooperation = GetParam().ioc;
  p.startSeconds = 2.0;
  p.stopSeconds = 2.0;
  const siggen::FaxBroadcast fax(p, RowsOf({128}));
  const auto audio = Render(fax);
  const auto frequency = probe::Discriminate(audio, kRate, p.centreHz);
  const double from = GetParam().stopTone ? fax.StopStart() : 0.0;
  // Count black/white changes over 1.5 s inside the tone: two per cycle.
  const auto changes =
      probe::ThresholdCrossings(frequency, kRate, p.centreHz, from + 0.25, from + 1.75);
  EXPECT_NEAR(static_cast<double>(changes.size()), 2.0 * 1.5 * GetParam().alternationHz, 2.0);
  // Each half cycle sits at black or white, not somewhere between.
  const long middle = probe::SampleAt(from + 1.0, kRate);
  const long halfCycle = std::lround(kRate / GetParam().alternationHz / 2.0);
  int black = 0, white = 0;
  for (long n = middle; n < middle + 20 * halfCycle; ++n) {
    const double f = frequency[static_cast<size_t>(n)];
    black += std::fabs(f - 1600.0) < 60.0;
    white += std::fabs(f - 2400.0) < 60.0;
  }
  EXPECT_GT(black, 5 * halfCycle);
  EXPECT_GT(white, 5 * halfCycle);
}

INSTANTIATE_TEST_SUITE_P(Tones, FaxAlternationTest,
                         ::testing::Values(ToneCase{"Start576", 576, false, 300.0},
                                           ToneCase{"Start288", 288, false, 675.0},
                                           ToneCase{"Stop", 576, true, 450.0}),
                         CaseName<ToneCase>);

class FaxSpeedTest : public ::testing::TestWithParam<int> {};

TEST_P(FaxSpeedTest, LinesLastSixtySecondsOverLinesPerMinute) {
  siggen::FaxParameters p = ShortBroadcast();
  p.linesPerMinute = GetParam();
  const double line = 60.0 / GetParam();
  // Rows alternate black and white, so every line boundary is a tone change.
  const siggen::FaxBroadcast fax(p, RowsOf({0, 255, 0, 255, 0, 255, 0, 255}));
  ASSERT_DOUBLE_EQ(fax.LineSeconds(), line);
  const auto audio = Render(fax);
  const auto changes =
      probe::ThresholdCrossings(probe::Discriminate(audio, kRate, 2000.0), kRate, 2000.0,
                                fax.PictureStart() + line / 2, fax.StopStart() - line / 2);
  ASSERT_EQ(changes.size(), 7u);
  for (std::size_t i = 0; i < changes.size(); ++i) {
    EXPECT_NEAR(changes[i].seconds, fax.PictureStart() + static_cast<double>(i + 1) * line, 0.3e-3);
    EXPECT_EQ(changes[i].rising, i % 2 == 0);
  }
  EXPECT_EQ(static_cast<long long>(audio.size()),
            std::llround((1.0 + fax.PhasingLines() * line + 8 * line + 1.0 + 1.0) * kRate));
}

INSTANTIATE_TEST_SUITE_P(Speeds, FaxSpeedTest, ::testing::Values(60, 90, 120, 240));

TEST(FaxBroadcastTest, PhasingLinesAreBlackWithAWhitePulseAtEachLineStart) {
  siggen::FaxParameters p = ShortBroadcast();
  p.phasingSeconds = 3.0;
  const siggen::FaxBroadcast fax(p, RowsOf({0}));
  ASSERT_EQ(fax.PhasingLines(), 6);
  const auto audio = Render(fax);
  const double line = fax.LineSeconds();
  const auto changes =
      probe::ThresholdCrossings(probe::Discriminate(audio, kRate, 2000.0), kRate, 2000.0,
                                fax.PhasingStart() + line / 2, fax.PictureStart() + line / 2);
  // From the second line on: up to white at each line start, back to black
  // 5 % of a line later; the picture's black row brings no pulse.
  ASSERT_EQ(changes.size(), 2u * (fax.PhasingLines() - 1));
  for (int k = 1; k < fax.PhasingLines(); ++k) {
    const auto& up = changes[static_cast<size_t>(2 * (k - 1))];
    const auto& down = changes[static_cast<size_t>(2 * (k - 1) + 1)];
    EXPECT_TRUE(up.rising);
    EXPECT_FALSE(down.rising);
    EXPECT_NEAR(up.seconds, fax.PhasingStart() + k * line, 0.3e-3);
    EXPECT_NEAR(down.seconds - up.seconds, 0.05 * line, 0.3e-3);
  }
}

TEST(FaxBroadcastTest, PhasingIsRoundedToWholeLinesSoThePictureKeepsTheLineGrid) {
  siggen::FaxParameters p = ShortBroadcast();
  p.phasingSeconds = 10.3;  // 20.6 lines at 120 lines per minute
  const siggen::FaxBroadcast fax(p, RowsOf({0, 0}));
  EXPECT_EQ(fax.PhasingLines(), 21);
  EXPECT_DOUBLE_EQ(fax.PictureStart(), 1.0 + 10.5);
  EXPECT_DOUBLE_EQ(fax.StopStart(), 11.5 + 1.0);
  EXPECT_DOUBLE_EQ(fax.Duration(), 12.5 + 1.0 + 1.0);
}

TEST(FaxBroadcastTest, EndsWithBlackAfterTheStopTone) {
  const siggen::FaxBroadcast fax(ShortBroadcast(), RowsOf({255}));
  const auto audio = Render(fax);
  EXPECT_NEAR(MeasuredHz(audio, fax.BlackStart(), fax.Duration()), 1600.0, 1.0);
}

TEST(FaxBroadcastTest, PictureWithoutRowsGoesFromPhasingToStopTone) {
  const siggen::FaxBroadcast fax(ShortBroadcast(), RowsOf({}));
  EXPECT_DOUBLE_EQ(fax.StopStart(), fax.PictureStart());
  EXPECT_FALSE(Render(fax).empty());
}

struct BadParameters {
  const char* name;
  void (*spoil)(siggen::FaxParameters&);
};
class FaxParameterTest : public ::testing::TestWithParam<BadParameters> {};

TEST_P(FaxParameterTest, IsRefusedWithAReason) {
  siggen::FaxParameters p;
  GetParam().spoil(p);
  std::string error;
  EXPECT_FALSE(siggen::CheckFaxParameters(p, error));
  EXPECT_FALSE(error.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Bad, FaxParameterTest,
    ::testing::Values(
        BadParameters{"Speed100", [](siggen::FaxParameters& p) { p.linesPerMinute = 100; }},
        BadParameters{"Index352", [](siggen::FaxParameters& p) { p.indexOfCooperation = 352; }},
        BadParameters{"NegativeStart", [](siggen::FaxParameters& p) { p.startSeconds = -1; }},
        BadParameters{"DeviationPastZero", [](siggen::FaxParameters& p) { p.deviationHz = 2500; }},
        BadParameters{"WholeLinePulse",
                      [](siggen::FaxParameters& p) { p.phasingPulseFraction = 1.0; }}),
    CaseName<BadParameters>);

TEST(FaxBroadcastTest, DefaultParametersAreAccepted) {
  std::string error;
  EXPECT_TRUE(siggen::CheckFaxParameters(siggen::FaxParameters{}, error)) << error;
}

}  // namespace
