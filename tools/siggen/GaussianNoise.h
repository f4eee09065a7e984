#pragma once
// White Gaussian noise that is the same for the same seed on every platform:
// the engine is the standard's fully specified 64-bit Mersenne twister and
// the normal deviates come from our own Box-Muller step rather than from a
// library distribution whose algorithm may differ between implementations.

#include <cstdint>
#include <random>

namespace siggen {

class GaussianNoise {
 public:
  explicit GaussianNoise(std::uint64_t seed) : engine_(seed) {}
  // A standard normal deviate (mean 0, variance 1).
  double Next();

 private:
  double Uniform();  // in (0, 1]

  std::mt19937_64 engine_;
  double spare_ = 0.0;
  bool hasSpare_ = false;
};

// Noise standard deviation that gives snrDb between a sine of the given peak
// amplitude and the noise falling into a 3 kHz bandwidth, for white noise
// spread evenly from 0 to half the sample rate.
double NoiseSigmaFor(double snrDb, double amplitude, double sampleRate);

}  // namespace siggen
