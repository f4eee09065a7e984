#pragma once
// The recorder's sample clock. A clock that runs fast by some parts per
// million takes that many more samples per real second while the file still
// says the nominal rate, so on playback the broadcast lasts longer and every
// tone sounds lower by the same factor — the skew a fax receiver corrects.

#include <cmath>

namespace siggen {

class SampleClock {
 public:
  SampleClock(double nominalRate, double errorPpm)
      : nominalRate_(nominalRate), trueRate_(nominalRate * (1.0 + errorPpm * 1e-6)) {}

  double NominalRate() const { return nominalRate_; }
  // Samples actually taken per second of transmitter time.
  double TrueRate() const { return trueRate_; }
  // Transmitter time of sample n; computed from n, never accumulated, so
  // long recordings do not drift.
  double TimeOf(long long n) const { return static_cast<double>(n) / trueRate_; }
  long long FramesFor(double seconds) const { return std::llround(seconds * trueRate_); }

 private:
  double nominalRate_;
  double trueRate_;
};

}  // namespace siggen
