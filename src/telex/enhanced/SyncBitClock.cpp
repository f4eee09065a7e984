#include "telex/enhanced/SyncBitClock.h"

#include <algorithm>
#include <cmath>

namespace {
// Loop gains per transition: the phase settles within about 30
// transitions, the rate within a few hundred.
constexpr double kPhaseGain = 0.06;
constexpr double kRateGain = 0.0015;
constexpr double kLevelWeight = 1.0 / 64;

int Sign(double v) { return v >= 0 ? 1 : -1; }
}  // namespace

void CSyncBitClock::Reset(double bitLength, double maxRateError) {
  history_.fill(0);
  now_ = 0;
  nominal_ = period_ = std::clamp(bitLength, 2.0, kHistory / 2.0 - 2);
  maxRateError_ = maxRateError;
  untilStrobe_ = period_;
  bit_ = level_ = 0;
}

// The soft value `samplesAgo` samples before the newest one, interpolated.
double CSyncBitClock::At(double samplesAgo) const {
  samplesAgo = std::clamp(samplesAgo, 0.0, kHistory - 2.0);
  const auto whole = static_cast<long long>(samplesAgo);
  const double fraction = samplesAgo - static_cast<double>(whole);
  const double newer = history_[(now_ - 1 - whole) & kMask];
  const double older = history_[(now_ - 2 - whole) & kMask];
  return newer + fraction * (older - newer);
}

void CSyncBitClock::Strobe() {
  // untilStrobe_ is in (-1, 0]: the strobe fell that far before the newest
  // sample.
  const double ago = -untilStrobe_;
  const double previous = bit_;
  bit_ = At(ago);
  level_ += kLevelWeight * (std::fabs(bit_) - level_);
  double late = 0;
  if (Sign(previous) != Sign(bit_) && level_ > 0) {
    const double middle = At(ago + period_ / 2);
    late = -middle * (Sign(previous) - Sign(bit_)) * period_ / (4 * level_);
    late = std::clamp(late, -period_ / 4, period_ / 4);
  }
  period_ = std::clamp(period_ - kRateGain * late, nominal_ * (1 - maxRateError_),
                       nominal_ * (1 + maxRateError_));
  untilStrobe_ += period_ - kPhaseGain * late;
}
