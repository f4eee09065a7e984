#pragma once
// A bit clock for a synchronous bit stream (NAVTEX's 100 baud) on the soft
// output of matched tone detectors. The detectors integrate over one bit,
// so their output peaks at the end of each bit and passes through zero
// halfway through a transition; the clock takes each bit at its end
// (interpolated between samples) and steers with Gardner's timing error:
// the value halfway between two opposite bits, which is zero when the clock
// is right. A second-order loop follows both the phase and a small rate
// error of the sound card's clock, within the limit given.

#include <array>

class CSyncBitClock {
 public:
  // Starts afresh with bits `bitLength` samples long, following rate errors
  // up to `maxRateError` (0.002 = 2000 ppm).
  void Reset(double bitLength, double maxRateError);

  // One soft sample; true when a bit has just ended, its value in Bit().
  bool Process(double soft) {
    history_[now_ & kMask] = soft;
    ++now_;
    untilStrobe_ -= 1;
    if (untilStrobe_ > 0) return false;
    Strobe();
    return true;
  }

  double Bit() const { return bit_; }
  double BitLength() const { return period_; }
  // Mean magnitude of the bits taken, the scale of the timing error.
  double Level() const { return level_; }

 private:
  static constexpr int kHistory = 1024;  // samples kept: over two bits at 45 baud
  static constexpr int kMask = kHistory - 1;
  void Strobe();
  double At(double samplesAgo) const;

  std::array<double, kHistory> history_{};
  long long now_ = 0;
  double untilStrobe_ = 0;
  double period_ = 1;
  double nominal_ = 1;
  double maxRateError_ = 0;
  double bit_ = 0;
  double level_ = 0;
};
