#include "siggen/WattersonChannel.h"

#include <algorithm>
#include <cmath>

namespace siggen {
namespace {

// The fading of the channel draws from its own streams, apart from the
// noise's: the same number given as noise seed and channel seed must not
// make the fading a copy of the noise. SplitMix64 turns the channel seed
// and path number into unrelated engine seeds.
std::uint64_t PathSeed(std::uint64_t seed, std::uint64_t path) {
  std::uint64_t z = seed + 0x9E3779B97F4A7C15ULL * (path + 1) + 0x632BE59BD9B4E019ULL;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

// Lagrange weights for reading a signal `at` samples past the first of
// `points` equally spaced ones.
std::vector<double> LagrangeWeights(double at, int points) {
  std::vector<double> weights(static_cast<std::size_t>(points), 1.0);
  for (int k = 0; k < points; ++k) {
    for (int m = 0; m < points; ++m) {
      if (m != k) weights[static_cast<std::size_t>(k)] *= (at - m) / (k - m);
    }
  }
  return weights;
}

}  // namespace

WattersonChannel::WattersonChannel(const HfChannelProfile& profile, double sampleRate,
                                   std::uint64_t seed)
    : direct_(profile.dopplerSpreadHz, sampleRate, 0.5, PathSeed(seed, 0)),
      delayed_(profile.dopplerSpreadHz, sampleRate, 0.5, PathSeed(seed, 1)),
      delaySamples_(profile.delaySeconds * sampleRate),
      firstLag_(std::max(0, static_cast<int>(std::floor(delaySamples_)) - (kPoints / 2 - 1))),
      weights_(LagrangeWeights(delaySamples_ - firstLag_, kPoints)),
      history_(static_cast<std::size_t>(firstLag_ + kPoints)) {}

std::complex<double> WattersonChannel::Delayed() const {
  std::complex<double> sum;
  for (int k = 0; k < kPoints; ++k) {
    const std::size_t back = static_cast<std::size_t>(firstLag_ + k);
    const std::size_t at = (newest_ + history_.size() - back) % history_.size();
    sum += weights_[static_cast<std::size_t>(k)] * history_[at];
  }
  return sum;
}

std::complex<double> WattersonChannel::Process(std::complex<double> sample) {
  newest_ = (newest_ + 1) % history_.size();
  history_[newest_] = sample;
  directGain_ = direct_.Next();
  delayedGain_ = delayed_.Next();
  return directGain_ * sample + delayedGain_ * Delayed();
}

}  // namespace siggen
