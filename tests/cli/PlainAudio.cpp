#include "PlainAudio.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "siggen/GaussianNoise.h"

std::vector<std::int16_t> Noise(double seconds) {
  siggen::GaussianNoise noise(7);
  std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * 44100));
  for (auto& s : samples)
    s = static_cast<std::int16_t>(std::lround(std::clamp(5000 * noise.Next(), -32767.0, 32767.0)));
  return samples;
}

std::vector<std::int16_t> Tone(double hz, double seconds) {
  std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * 44100));
  for (std::size_t n = 0; n < samples.size(); ++n)
    samples[n] = static_cast<std::int16_t>(
        std::lround(16000 * std::sin(2 * std::numbers::pi * hz * static_cast<double>(n) / 44100)));
  return samples;
}
