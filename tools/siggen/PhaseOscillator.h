#pragma once
// A sine oscillator whose frequency may change at every sample without a
// phase jump: the phase is carried over and only its rate changes, which is
// what an FM or FSK transmitter does.

#include <cmath>
#include <numbers>

namespace siggen {

class PhaseOscillator {
 public:
  // The sample at the current phase, then the phase advances by one sample
  // period at the given frequency.
  double Next(double frequencyHz, double sampleRate) {
    const double value = std::sin(2.0 * std::numbers::pi * cycles_);
    cycles_ += frequencyHz / sampleRate;
    // Phase kept in whole cycles within [0, 1) so hours of signal lose no
    // precision.
    cycles_ -= std::floor(cycles_);
    return value;
  }

 private:
  double cycles_ = 0.0;
};

}  // namespace siggen
