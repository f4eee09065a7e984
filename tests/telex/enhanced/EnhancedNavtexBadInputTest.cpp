#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "EnhancedNavtexSupport.h"

namespace {
constexpr double kRate = 22050;

std::vector<int> Noise(double seconds, double sigma, std::uint64_t seed) {
  siggen::GaussianNoise noise(seed);
  std::vector<double> frames(static_cast<std::size_t>(2 * kRate * seconds));
  for (double& f : frames) f = sigma * noise.Next();
  return PairsAveraged(frames);
}

std::vector<int> Tone(double seconds, double hz) {
  std::vector<int> samples(static_cast<std::size_t>(kRate * seconds));
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<int>(16000 * std::sin(2 * std::numbers::pi * hz * i / kRate));
  return samples;
}
}  // namespace

// Ten minutes of noise at the level the generator's noisy recordings have:
// less than one character a minute, and no lock held.
TEST(EnhancedNavtexBadInput, LongNoisePrintsAlmostNothing) {
  for (std::uint64_t seed : {11u, 12u}) {
    const EnhancedRun run = DecodeEnhanced(Noise(600, 0.22, seed));
    EXPECT_LT(run.text.size(), 10u) << "seed " << seed << ": " << run.text;
    EXPECT_EQ(run.status.field[1], "SEEKING    ");
  }
}

struct Input {
  const char* name;
  std::vector<int> samples;
};

// Silence, a steady tone, a pair of steady tones, full-scale square waves
// and nothing at all: no text, no lock, no crash.
TEST(EnhancedNavtexBadInput, SignalsWithoutCharactersPrintNothing) {
  std::vector<int> twoTones = Tone(60, 1915);
  const std::vector<int> other = Tone(60, 2085);
  for (std::size_t i = 0; i < twoTones.size(); ++i) twoTones[i] = (twoTones[i] + other[i]) / 2;
  std::vector<int> square(static_cast<std::size_t>(kRate * 30));
  for (std::size_t i = 0; i < square.size(); ++i) square[i] = (i / 11) % 2 ? 32767 : -32768;
  const Input inputs[] = {
      {"silence", std::vector<int>(static_cast<std::size_t>(kRate * 60), 0)},
      {"one tone", Tone(60, 2000)},
      {"two steady tones", twoTones},
      {"square wave", square},
      {"no samples", {}},
  };
  for (const Input& input : inputs) {
    const EnhancedRun run = DecodeEnhanced(input.samples);
    EXPECT_EQ(run.text, "") << input.name;
    EXPECT_EQ(run.status.field[1], "SEEKING    ") << input.name;
  }
}

// A recording cut off halfway through the message prints the part that was
// received, correctly, and nothing more.
TEST(EnhancedNavtexBadInput, ATruncatedRecordingPrintsWhatItHolds) {
  const siggen::NavtexBroadcast broadcast = MakeBroadcast();
  std::vector<int> samples = measure::CaptureSamples(broadcast, {});
  const double cut = broadcast.DxSlotOf(60) * broadcast.SlotSeconds();
  samples.resize(static_cast<std::size_t>(cut * kRate));
  const std::string text = DecodeEnhanced(samples).text;
  const std::string expected = PrintedMessage();
  EXPECT_GT(text.size(), 40u);
  EXPECT_LE(text.size(), 60u);
  EXPECT_EQ(text, expected.substr(0, text.size()));
}
