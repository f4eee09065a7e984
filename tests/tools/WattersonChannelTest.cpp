// The HF fading channel of the generators: two paths of equal mean power
// that keep the signal's power between them, fading with the Doppler spread
// of their channel, the second path late by the channel's delay; fades that
// come again with their seed and never follow the noise.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "CaseName.h"
#include "siggen/FskKeying.h"
#include "siggen/GaussianNoise.h"
#include "siggen/HfChannels.h"
#include "siggen/Renderer.h"
#include "siggen/WattersonChannel.h"

namespace {

using Complex = std::complex<double>;

struct ChannelCase {
  std::string name;
  siggen::HfChannel channel;
  double delaySeconds;
  double spreadHz;
  std::uint64_t seed;  // of the fading runs
};

const ChannelCase kChannels[] = {
    {"good", siggen::HfChannel::Good, 0.5e-3, 0.1, 5},
    {"moderate", siggen::HfChannel::Moderate, 1.0e-3, 0.5, 6},
    {"poor", siggen::HfChannel::Poor, 2.0e-3, 1.0, 7},
    {"flutter", siggen::HfChannel::Flutter, 0.5e-3, 10.0, 8},
};

class ChannelTest : public ::testing::TestWithParam<ChannelCase> {
 protected:
  const siggen::HfChannelProfile& Profile() const { return siggen::ProfileOf(GetParam().channel); }
};

TEST_P(ChannelTest, IsFoundByItsNameWithItsDelayAndSpread) {
  const auto found = siggen::HfChannelNamed(GetParam().name);
  ASSERT_TRUE(found);
  EXPECT_EQ(*found, GetParam().channel);
  EXPECT_EQ(Profile().name, GetParam().name);
  EXPECT_DOUBLE_EQ(Profile().delaySeconds, GetParam().delaySeconds);
  EXPECT_DOUBLE_EQ(Profile().dopplerSpreadHz, GetParam().spreadHz);
}

// Over 10,000 reciprocal spreads: some ten thousand independent fades,
// so the means below are good to about 1 %. The sample rate is 100 times
// the spread, so that the gains are read between the fading filter's own
// samples and the interpolation is measured too.
struct FadingRun {
  std::vector<Complex> output, direct, delayed;
};

FadingRun RunOnSteadyCarrier(const siggen::HfChannelProfile& profile, double sampleRate,
                             long samples, std::uint64_t seed) {
  siggen::WattersonChannel channel(profile, sampleRate, seed);
  FadingRun run;
  run.output.reserve(static_cast<std::size_t>(samples));
  run.direct.reserve(static_cast<std::size_t>(samples));
  run.delayed.reserve(static_cast<std::size_t>(samples));
  for (long n = 0; n < samples; ++n) {
    run.output.push_back(channel.Process(1.0));
    run.direct.push_back(channel.DirectGain());
    run.delayed.push_back(channel.DelayedGain());
  }
  return run;
}

double MeanPower(const std::vector<Complex>& x) {
  double sum = 0.0;
  for (const Complex& v : x) sum += std::norm(v);
  return sum / static_cast<double>(x.size());
}

Complex Correlation(const std::vector<Complex>& a, const std::vector<Complex>& b, long lag) {
  Complex sum;
  for (std::size_t n = 0; n + static_cast<std::size_t>(lag) < a.size(); ++n)
    sum += a[n + static_cast<std::size_t>(lag)] * std::conj(b[n]);
  return sum / static_cast<double>(a.size() - static_cast<std::size_t>(lag));
}

// A Gaussian Doppler spectrum of standard deviation s (half the two-sided
// spread) has the autocorrelation exp(-2 pi^2 s^2 t^2): the spread from the
// correlation r at lag t.
double SpreadFromCorrelation(double r, double lagSeconds) {
  const double sigma =
      std::sqrt(-std::log(r) / (2.0 * std::numbers::pi * std::numbers::pi)) / lagSeconds;
  return 2.0 * sigma;
}

TEST_P(ChannelTest, KeepsTheMeanPowerAndFadesWithItsDopplerSpread) {
  const double rate = 100.0 * GetParam().spreadHz;
  const FadingRun run = RunOnSteadyCarrier(Profile(), rate, 1'000'000, GetParam().seed);
  EXPECT_NEAR(MeanPower(run.output), 1.0, 0.03);
  EXPECT_NEAR(MeanPower(run.direct), 0.5, 0.015);
  EXPECT_NEAR(MeanPower(run.delayed), 0.5, 0.015);
  // Independent paths.
  EXPECT_LT(std::abs(Correlation(run.direct, run.delayed, 0)), 0.02);
  // Lags of a quarter and half of the reciprocal spread, where the
  // correlation has fallen to 0.73 and 0.29.
  for (const long lag : {25L, 50L}) {
    const double r = Correlation(run.output, run.output, lag).real() / MeanPower(run.output);
    EXPECT_NEAR(SpreadFromCorrelation(r, lag / rate), GetParam().spreadHz,
                0.05 * GetParam().spreadHz)
        << "lag " << lag;
  }
}

// The channel's response to an impulse, at 44.1 kHz: the direct path's gain
// at once and the delayed path's gain after the delay. In frequency, the
// comb |h1 + h2 exp(-j 2 pi f delay)| whose notches lie 1/delay apart.
TEST_P(ChannelTest, FrequencyResponseIsTheTwoPathComb) {
  constexpr double kRate = 44100.0;
  siggen::WattersonChannel channel(Profile(), kRate, GetParam().seed);
  // Let the fading run a while so that both gains are well under way.
  for (int n = 0; n < 44100; ++n) channel.Process(0.0);
  const int length = static_cast<int>(std::ceil(channel.DelaySamples())) + 8;
  std::vector<Complex> response;
  Complex h1, h2;
  for (int n = 0; n < length; ++n) {
    response.push_back(channel.Process(n == 0 ? 1.0 : 0.0));
    if (n == 0) h1 = channel.DirectGain();
    if (n == std::lround(channel.DelaySamples())) h2 = channel.DelayedGain();
  }
  const double delay = GetParam().delaySeconds;
  const double scale = std::abs(h1) + std::abs(h2);
  std::vector<double> magnitude;
  constexpr double kStepHz = 5.0;
  for (double f = 0.0; f <= 8000.0; f += kStepHz) {
    Complex h;
    for (int n = 0; n < length; ++n)
      h += response[static_cast<std::size_t>(n)] *
           std::polar(1.0, -2.0 * std::numbers::pi * f * n / kRate);
    const Complex expected = h1 + h2 * std::polar(1.0, -2.0 * std::numbers::pi * f * delay);
    magnitude.push_back(std::abs(h));
    ASSERT_NEAR(std::abs(h), std::abs(expected), 0.01 * scale) << f << " Hz";
  }
  std::vector<double> notches;
  for (std::size_t i = 1; i + 1 < magnitude.size(); ++i) {
    if (magnitude[i] < magnitude[i - 1] && magnitude[i] <= magnitude[i + 1])
      notches.push_back(static_cast<double>(i) * kStepHz);
  }
  ASSERT_GE(notches.size(), 3u);
  for (std::size_t i = 1; i < notches.size(); ++i)
    EXPECT_NEAR(notches[i] - notches[i - 1], 1.0 / delay, 2.0 * kStepHz);
}

TEST_P(ChannelTest, TheSameSeedFadesAlikeAnotherSeedOtherwise) {
  const long samples = 20000;
  const auto first = RunOnSteadyCarrier(Profile(), 8000.0, samples, 3).output;
  EXPECT_EQ(first, RunOnSteadyCarrier(Profile(), 8000.0, samples, 3).output);
  EXPECT_NE(first, RunOnSteadyCarrier(Profile(), 8000.0, samples, 4).output);
}

INSTANTIATE_TEST_SUITE_P(Channels, ChannelTest, ::testing::ValuesIn(kChannels),
                         CaseName<ChannelCase>);

TEST(HfChannelNames, UnknownNamesAreNotChannels) {
  for (const char* name : {"", "Good", "moderate ", "ccir", "awgn"})
    EXPECT_FALSE(siggen::HfChannelNamed(name)) << name;
  EXPECT_EQ(siggen::HfChannelChoices(), "good, moderate, poor or flutter");
}

// Through the renderer: a tone faded before the noise, with the noise of the
// mean signal power.
siggen::FskPlan Tone(double hz, double seconds) {
  return siggen::FskPlan({hz, hz}, {{true, seconds}});
}

double RmsDifference(const std::vector<std::int16_t>& a, const std::vector<std::int16_t>& b) {
  double sum = 0.0;
  for (std::size_t n = 0; n < a.size(); ++n) {
    const double d = (double(a[n]) - double(b[n])) / 32767.0;
    sum += d * d;
  }
  return std::sqrt(sum / static_cast<double>(a.size()));
}

TEST(RenderThroughChannel, FadesComeFromTheChannelSeedAloneAndNoiseIsAddedAfter) {
  siggen::RenderOptions options;
  options.channel = siggen::HfChannel::Moderate;
  options.amplitude = 0.25;
  options.snrDb = 20.0;
  const auto plan = Tone(1900.0, 4.0);
  options.seed = 1;
  const auto first = siggen::RenderToVector(plan, options);
  EXPECT_EQ(first, siggen::RenderToVector(plan, options));
  options.seed = 2;  // other noise, the same fades
  const auto otherNoise = siggen::RenderToVector(plan, options);
  options.channelSeed = 2;  // other fades too
  const auto otherFades = siggen::RenderToVector(plan, options);
  // Two draws of the noise differ by sqrt(2) of its deviation, the noise of
  // a tone of the mean power.
  const double sigma = siggen::NoiseSigmaFor(20.0, 0.25, 44100.0);
  EXPECT_NEAR(RmsDifference(first, otherNoise), std::sqrt(2.0) * sigma, 0.05 * sigma);
  EXPECT_GT(RmsDifference(first, otherFades), 5.0 * sigma);
}

TEST(RenderThroughChannel, KeepsTheTonesMeanPowerAndLeavesHeadroomForItsPeaks) {
  siggen::RenderOptions options;
  options.channel = siggen::HfChannel::Flutter;
  const double amplitude = siggen::SignalAmplitude(options);
  EXPECT_DOUBLE_EQ(amplitude, 0.25);
  // Twenty independent 10 s runs: some 4000 fades.
  double power = 0.0;
  long count = 0;
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    options.channelSeed = seed;
    for (const std::int16_t s : siggen::RenderToVector(Tone(2000.0, 10.0), options)) {
      power += (s / 32767.0) * (s / 32767.0);
      ++count;
      ASSERT_LT(std::abs(s), 32767) << "clipped";
    }
  }
  EXPECT_NEAR(power / static_cast<double>(count) / (amplitude * amplitude / 2.0), 1.0, 0.05);
}

}  // namespace
