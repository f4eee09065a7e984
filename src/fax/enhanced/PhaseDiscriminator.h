#pragma once
// The frequency discriminator: the phase turned between two successive
// baseband samples is the instantaneous frequency. It hands on the product
// z[n] conj(z[n-1]) itself, whose angle is that phase step and whose length
// is the signal power: summing the products over a pixel and taking the angle
// of the sum weights every sample by its strength, so the instants where
// noise all but cancels the signal (and the phase jumps wildly) count for
// little, where an average of angles would let them through as clicks.

#include <complex>

namespace enhancedfax {

class PhaseDiscriminator {
 public:
  void Reset() { previous_ = {}; }
  std::complex<double> Step(std::complex<double> z) {
    const double pr = previous_.real(), pi = previous_.imag();
    const std::complex<double> turn{z.real() * pr + z.imag() * pi, z.imag() * pr - z.real() * pi};
    previous_ = z;
    return turn;
  }

 private:
  std::complex<double> previous_{};
};

}  // namespace enhancedfax
