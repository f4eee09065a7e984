#pragma once
// The recorder's sample clock. A clock that runs fast by some parts per
// million takes that many more samples per real second while the file still
// says the nominal rate, so on playback the broadcast lasts longer and every
// tone sounds lower by the same factor — the skew a fax receiver corrects.
// A time stretch, by contrast, slows the broadcast itself and leaves its
// tones alone: a transmitter whose lines run long.

#include <cmath>

namespace siggen {

class SampleClock {
 public:
  SampleClock(double nominalRate, double errorPpm, double timeStretch = 1.0)
      : nominalRate_(nominalRate),
        trueRate_(nominalRate * (1.0 + errorPpm * 1e-6)),
        samplesPerPlanSecond_(trueRate_ * timeStretch) {}

  double NominalRate() const { return nominalRate_; }
  // Samples actually taken per real second: the rate the oscillator runs at.
  double TrueRate() const { return trueRate_; }
  // Broadcast time of sample n; computed from n, never accumulated, so long
  // recordings do not drift.
  double TimeOf(long long n) const { return static_cast<double>(n) / samplesPerPlanSecond_; }
  long long FramesFor(double seconds) const {
    return std::llround(seconds * samplesPerPlanSecond_);
  }

 private:
  double nominalRate_;
  double trueRate_;
  double samplesPerPlanSecond_;
};

}  // namespace siggen
