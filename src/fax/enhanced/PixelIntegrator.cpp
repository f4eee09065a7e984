/*
 * Turns a pixel's summed products into its mean frequency, and frequencies into grey values.
 */
#include "fax/enhanced/PixelIntegrator.h"

#include <cmath>
#include <numbers>

#include "fax/enhanced/BasebandFilter.h"
#include "fax/enhanced/ToneScale.h"

namespace enhancedfax {

double PixelIntegrator::TakeFrequency(double centreHz) {
  strength_ = std::abs(sum_.real()) + std::abs(sum_.imag());
  heard_ = strength_ > kNoSignal;
  // A quarter turn adds kSampleRate / (4 * lag_) hertz; a negative angle lies below centreHz.
  if (heard_) frequency_ = centreHz + std::arg(sum_) * kSampleRate / (2 * std::numbers::pi * lag_);
  sum_ = {};
  return frequency_;
}

unsigned char PixelValue(double frequency) {
  return PixelValue(frequency, kStandardTuning);
}

}  // namespace enhancedfax
