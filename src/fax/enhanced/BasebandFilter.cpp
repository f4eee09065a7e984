#include "fax/enhanced/BasebandFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace enhancedfax {

void Mixer::SetCentre(int hz) {
  const long steps = std::lround(static_cast<double>(hz) / kStepHz);
  centreHz_ = kStepHz * static_cast<int>(std::clamp(steps, 0L, 220L));
  for (int n = 0; n < kPeriod; ++n) {
    const double phase = -2 * std::numbers::pi * centreHz_ * n / kSampleRate;
    table_[static_cast<std::size_t>(n)] = {std::cos(phase), std::sin(phase)};
  }
  index_ = 0;
}

// Section k of an order-2K Butterworth filter has the quality factor
// 1 / (2 cos((2k + 1) pi / 4K)); each section is the usual bilinear
// second-order low-pass at the common cut-off.
ComplexLowPass::ComplexLowPass(double cutoffHz) {
  const double w0 = 2 * std::numbers::pi * cutoffHz / kSampleRate;
  const double cw = std::cos(w0);
  const int order = 2 * kSections;
  for (int k = 0; k < kSections; ++k) {
    const double q = 1 / (2 * std::cos((2 * k + 1) * std::numbers::pi / (2 * order)));
    const double alpha = std::sin(w0) / (2 * q);
    const double a0 = 1 + alpha;
    Section& s = sections_[static_cast<std::size_t>(k)];
    s.b0 = (1 - cw) / 2 / a0;
    s.b1 = (1 - cw) / a0;
    s.b2 = s.b0;
    s.a1 = -2 * cw / a0;
    s.a2 = (1 - alpha) / a0;
  }
}

void ComplexLowPass::Reset() {
  for (Section& s : sections_) s.r1 = s.r2 = s.i1 = s.i2 = 0;
}

int DecorrelationLag(double cutoffHz) {
  return static_cast<int>(std::lround(kSampleRate / (2 * cutoffHz)));
}

}  // namespace enhancedfax
