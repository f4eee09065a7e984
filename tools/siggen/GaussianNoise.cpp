#include "siggen/GaussianNoise.h"

#include <cmath>
#include <numbers>

namespace siggen {

double GaussianNoise::Uniform() {
  // 53 random bits make a double in [0, 1); reflecting it gives (0, 1] so
  // the logarithm below never sees zero.
  const double u = static_cast<double>(engine_() >> 11) * 0x1.0p-53;
  return 1.0 - u;
}

double GaussianNoise::Next() {
  if (hasSpare_) {
    hasSpare_ = false;
    return spare_;
  }
  const double radius = std::sqrt(-2.0 * std::log(Uniform()));
  const double angle = 2.0 * std::numbers::pi * Uniform();
  spare_ = radius * std::sin(angle);
  hasSpare_ = true;
  return radius * std::cos(angle);
}

double NoiseSigmaFor(double snrDb, double amplitude, double sampleRate) {
  constexpr double kReferenceBandwidthHz = 3000.0;
  const double signalPower = amplitude * amplitude / 2.0;
  const double noiseInBand = signalPower / std::pow(10.0, snrDb / 10.0);
  const double totalNoise = noiseInBand * (sampleRate / 2.0) / kReferenceBandwidthHz;
  return std::sqrt(totalNoise);
}

}  // namespace siggen
