#include "telex/enhanced/FskToneDetectors.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
std::complex<double> Step(double hz, double sampleRate) {
  return std::polar(1.0, -2.0 * std::numbers::pi * hz / sampleRate);
}
}  // namespace

void CFskToneDetectors::Configure(double markHz, double spaceHz, double sampleRate,
                                  int integration) {
  length_ = std::clamp(integration, 1, kMaxIntegration);
  markRing_.fill({});
  spaceRing_.fill({});
  markSum_ = spaceSum_ = {};
  markOsc_ = spaceOsc_ = {1.0, 0.0};
  index_ = 0;
  markLevel_ = spaceLevel_ = 0;
  Retune(markHz, spaceHz, sampleRate);
}

void CFskToneDetectors::Retune(double markHz, double spaceHz, double sampleRate) {
  markHz_ = markHz;
  spaceHz_ = spaceHz;
  markStep_ = Step(markHz, sampleRate);
  spaceStep_ = Step(spaceHz, sampleRate);
}

// The recurrence osc *= step lets the magnitude wander by rounding; pulling
// it back to 1 now and then keeps the detectors' gain fixed over hours.
void CFskToneDetectors::Normalise() {
  sinceNormalised_ = 0;
  markOsc_ /= std::abs(markOsc_);
  spaceOsc_ /= std::abs(spaceOsc_);
}

void CFskToneDetectors::Resum() {
  index_ = 0;
  markSum_ = spaceSum_ = {};
  for (int i = 0; i < length_; ++i) {
    markSum_ += markRing_[i];
    spaceSum_ += spaceRing_[i];
  }
}
