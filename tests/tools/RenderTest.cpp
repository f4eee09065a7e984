// What the renderer adds to every broadcast: continuous phase, the recorder's
// clock error, mistuning, reproducible noise of the asked-for strength, and
// WAV files that say what they hold.

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <numbers>

#include "SignalProbe.h"
#include "siggen/FaxBroadcast.h"
#include "siggen/FskKeying.h"
#include "siggen/GaussianNoise.h"
#include "siggen/Pcm16.h"
#include "siggen/Renderer.h"

namespace {

// A steady tone, or a keying that jumps between two tones every 10 ms.
siggen::FskPlan Tone(double hz, double seconds) {
  return siggen::FskPlan({hz, hz}, {{true, seconds}});
}
siggen::FskPlan Keying(double seconds) {
  std::vector<siggen::KeyElement> elements;
  for (int i = 0; i < static_cast<int>(seconds * 100); ++i) elements.push_back({i % 2 == 0, 0.01});
  return siggen::FskPlan({1000.0, 2500.0}, elements);
}

std::filesystem::path TempFile(const std::string& name) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("sg_render_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  return dir / name;
}

TEST(RenderTest, PhaseIsContinuousAcrossToneChanges) {
  // A jump in phase would show as a step far larger than the steepest slope
  // of a 2500 Hz sine.
  const auto plan = Keying(1.0);
  siggen::RenderOptions options;
  const auto audio = siggen::RenderToVector(plan, options);
  const double amplitude = siggen::SignalAmplitude(options) * 32767.0;
  const double steepest = amplitude * 2.0 * std::numbers::pi * 2500.0 / 44100.0;
  double largest = 0.0;
  for (std::size_t n = 1; n < audio.size(); ++n) {
    largest = std::max(largest, std::fabs(double(audio[n]) - double(audio[n - 1])));
  }
  EXPECT_LE(largest, steepest + 1.0);
  EXPECT_GT(largest, 0.9 * steepest);
}

TEST(RenderTest, OffsetShiftsEveryTone) {
  siggen::RenderOptions options;
  options.offsetHz = 37.0;
  const auto audio = siggen::RenderToVector(Tone(1800.0, 1.0), options);
  EXPECT_NEAR(probe::ZeroCrossingFrequency(audio, 44100.0, 0, 44099), 1837.0, 0.05);
}

class ClockErrorTest : public ::testing::TestWithParam<double> {};

TEST_P(ClockErrorTest, StretchesLengthAndLowersTonesByTheSameFactor) {
  const double ppm = GetParam();
  siggen::RenderOptions options;
  options.clockPpm = ppm;
  const auto plan = Tone(2000.0, 10.0);
  const auto audio = siggen::RenderToVector(plan, options);
  const double factor = 1.0 + ppm * 1e-6;
  EXPECT_EQ(static_cast<long long>(audio.size()), std::llround(10.0 * 44100.0 * factor));
  EXPECT_EQ(siggen::RenderedFrames(plan, options), static_cast<long long>(audio.size()));
  const double measured =
      probe::ZeroCrossingFrequency(audio, 44100.0, 0, static_cast<long>(audio.size()) - 1);
  EXPECT_NEAR(measured, 2000.0 / factor, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Ppm, ClockErrorTest, ::testing::Values(-500.0, 0.0, 120.0, 2000.0));

TEST(RenderTest, TimeStretchLengthensTheBroadcastButKeepsItsTones) {
  siggen::RenderOptions options;
  options.timeStretch = siggen::StretchForPixelClock(8672620.0);
  const auto audio = siggen::RenderToVector(Keying(2.0), options);
  EXPECT_EQ(static_cast<long long>(audio.size()),
            std::llround(2.0 * 44100.0 * 8672620.0 / (22050.0 / 2560.0 * 1e6)));
  // The first 1000 Hz element now lasts 10 ms stretched.
  const long element = std::lround(0.01 * 44100.0 * options.timeStretch);
  EXPECT_NEAR(probe::ZeroCrossingFrequency(audio, 44100.0, 0, element - 20), 1000.0, 0.5);
  EXPECT_NEAR(probe::ZeroCrossingFrequency(audio, 44100.0, element + 20, 2 * element - 20), 2500.0,
              0.5);
  // A line of 1280 pixels at the receiver's default pixel clock is a
  // stretched 0.5 s line at 120 lines per minute.
  EXPECT_NEAR(0.5 * options.timeStretch, 1280 * 8.67262 / 22050.0, 1e-9);
}

TEST(RenderTest, SameSeedSameNoiseOtherSeedOtherNoise) {
  siggen::RenderOptions options;
  options.snrDb = 10.0;
  options.seed = 7;
  const auto plan = Tone(2000.0, 0.5);
  const auto first = siggen::RenderToVector(plan, options);
  const auto again = siggen::RenderToVector(plan, options);
  options.seed = 8;
  const auto other = siggen::RenderToVector(plan, options);
  EXPECT_EQ(first, again);
  EXPECT_NE(first, other);
}

class NoiseLevelTest : public ::testing::TestWithParam<double> {};

TEST_P(NoiseLevelTest, SnrInThreeKilohertzIsAsAskedFor) {
  const double snr = GetParam();
  siggen::RenderOptions noisy;
  noisy.snrDb = snr;
  noisy.seed = 3;
  siggen::RenderOptions clean;
  clean.amplitude = siggen::SignalAmplitude(noisy);  // same tone, no noise
  const auto plan = Tone(1900.0, 4.0);
  const auto withNoise = siggen::RenderToVector(plan, noisy);
  const auto without = siggen::RenderToVector(plan, clean);
  ASSERT_EQ(withNoise.size(), without.size());
  double noisePower = 0.0;
  for (std::size_t n = 0; n < without.size(); ++n) {
    const double d = (double(withNoise[n]) - double(without[n])) / 32767.0;
    noisePower += d * d;
  }
  noisePower /= static_cast<double>(without.size());
  const double amplitude = *clean.amplitude;
  const double inBand = noisePower * 3000.0 / 22050.0;
  EXPECT_NEAR(10.0 * std::log10(amplitude * amplitude / 2.0 / inBand), snr, 0.2);
}

INSTANTIATE_TEST_SUITE_P(Snr, NoiseLevelTest, ::testing::Values(-3.0, 10.0, 30.0));

TEST(RenderTest, LoudNoiseLowersTheToneSoLittleClips) {
  siggen::RenderOptions options;
  EXPECT_DOUBLE_EQ(siggen::SignalAmplitude(options), 0.5);
  options.snrDb = 0.0;
  EXPECT_LT(siggen::SignalAmplitude(options), 0.15);
  const auto audio = siggen::RenderToVector(Tone(2000.0, 2.0), options);
  const long clipped = std::count_if(audio.begin(), audio.end(),
                                     [](std::int16_t s) { return s == 32767 || s == -32768; });
  EXPECT_LT(clipped, static_cast<long>(audio.size() / 10000));
}

TEST(RenderTest, Pcm16RoundsAndClips) {
  EXPECT_EQ(siggen::ToPcm16(0.0), 0);
  EXPECT_EQ(siggen::ToPcm16(1.0), 32767);
  EXPECT_EQ(siggen::ToPcm16(-1.0), -32767);
  EXPECT_EQ(siggen::ToPcm16(1.5), 32767);
  EXPECT_EQ(siggen::ToPcm16(-1.5), -32768);
  EXPECT_EQ(siggen::ToPcm16(2.6 / 32767.0), 3);
  EXPECT_EQ(siggen::ToPcm16(-2.6 / 32767.0), -3);
}

TEST(RenderTest, GaussianNoiseHasUnitVariance) {
  siggen::GaussianNoise noise(11);
  double sum = 0.0, squares = 0.0;
  constexpr int kCount = 200000;
  for (int i = 0; i < kCount; ++i) {
    const double x = noise.Next();
    sum += x;
    squares += x * x;
  }
  EXPECT_NEAR(sum / kCount, 0.0, 0.01);
  EXPECT_NEAR(squares / kCount, 1.0, 0.02);
}

class WavRateTest : public ::testing::TestWithParam<int> {};

TEST_P(WavRateTest, FileIsMono16BitAtTheRateWithEveryFrame) {
  siggen::RenderOptions options;
  options.sampleRate = GetParam();
  const auto plan = Keying(0.5);
  const auto path = TempFile("rate" + std::to_string(GetParam()) + ".wav");
  std::string error;
  ASSERT_TRUE(siggen::RenderToWav(plan, options, path.string(), error)) << error;
  probe::WavInfo info;
  std::vector<std::int16_t> samples;
  ASSERT_TRUE(probe::ReadWav(path.string(), info, samples));
  EXPECT_EQ(info.sampleRate, GetParam());
  EXPECT_EQ(info.channels, 1);
  EXPECT_EQ(info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  EXPECT_EQ(info.frames, std::llround(0.5 * GetParam()));
  EXPECT_EQ(samples, siggen::RenderToVector(plan, options));
  std::filesystem::remove(path);
}

INSTANTIATE_TEST_SUITE_P(Rates, WavRateTest, ::testing::Values(8000, 11025, 44100, 48000));

TEST(RenderTest, ToneAboveHalfTheRateIsRefusedBeforeAnythingIsWritten) {
  siggen::RenderOptions options;
  options.sampleRate = 8000;
  options.offsetHz = 1600.0;  // 2500 + 1600 Hz > 4000 Hz
  const auto path = TempFile("nyquist.wav");
  std::string error;
  EXPECT_FALSE(siggen::RenderToWav(Keying(0.1), options, path.string(), error));
  EXPECT_NE(error.find("half the sample rate"), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(RenderTest, UnwritableFileGivesAMessage) {
  std::string error;
  EXPECT_FALSE(siggen::RenderToWav(Tone(2000.0, 0.1), {}, "/nonexistent-dir/x.wav", error));
  EXPECT_NE(error.find("/nonexistent-dir/x.wav"), std::string::npos) << error;
}

TEST(RenderTest, OutOfRangeOptionsAreRefused) {
  std::string error;
  siggen::RenderOptions options;
  options.sampleRate = 1000;
  EXPECT_FALSE(siggen::CheckRenderOptions(Tone(300.0, 0.1), options, error));
  options = {};
  options.amplitude = 1.5;
  EXPECT_FALSE(siggen::CheckRenderOptions(Tone(300.0, 0.1), options, error));
  options = {};
  options.timeStretch = 0.0;
  EXPECT_FALSE(siggen::CheckRenderOptions(Tone(300.0, 0.1), options, error));
  options = {};
  options.clockPpm = 2e5;
  EXPECT_FALSE(siggen::CheckRenderOptions(Tone(300.0, 0.1), options, error));
}

}  // namespace
