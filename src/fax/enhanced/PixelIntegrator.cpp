#include "fax/enhanced/PixelIntegrator.h"

#include <cmath>
#include <numbers>

#include "fax/enhanced/BasebandFilter.h"

namespace enhancedfax {

double PixelIntegrator::TakeFrequency() {
  if (std::abs(sum_.real()) + std::abs(sum_.imag()) > kNoSignal)
    frequency_ = kCentreHz + std::arg(sum_) * kSampleRate / (2 * std::numbers::pi * lag_);
  sum_ = {};
  return frequency_;
}

unsigned char PixelValue(double frequency) {
  double g = (frequency - 1600) / 3.125;
  if (!(g > 0)) g = 0;
  if (g > 255) g = 255;
  return static_cast<unsigned char>(255 - static_cast<int>(g));
}

}  // namespace enhancedfax
