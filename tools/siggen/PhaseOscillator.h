#pragma once
// A sine oscillator whose frequency may change at every sample without a
// phase jump: the phase is carried over and only its rate changes, which is
// what an FM or FSK transmitter does.

#include <cmath>
#include <complex>
#include <numbers>

namespace siggen {

class PhaseOscillator {
 public:
  // The sample at the current phase, then the phase advances by one sample
  // period at the given frequency.
  double Next(double frequencyHz, double sampleRate) {
    const double value = std::sin(2.0 * std::numbers::pi * cycles_);
    Advance(frequencyHz, sampleRate);
    return value;
  }

  // The same as a phasor: its imaginary part is what Next() gives, the
  // real part the tone a quarter cycle ahead.
  std::complex<double> NextPhasor(double frequencyHz, double sampleRate) {
    const std::complex<double> value = std::polar(1.0, 2.0 * std::numbers::pi * cycles_);
    Advance(frequencyHz, sampleRate);
    return value;
  }

 private:
  void Advance(double frequencyHz, double sampleRate) {
    cycles_ += frequencyHz / sampleRate;
    // Phase kept in whole cycles within [0, 1) so hours of signal lose no
    // precision.
    cycles_ -= std::floor(cycles_);
  }

  double cycles_ = 0.0;
};

}  // namespace siggen
