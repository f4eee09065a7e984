#pragma once
// One Rayleigh-fading path gain: a complex Gaussian process whose Doppler
// power spectrum is a Gaussian of the given two-sided spread, as the
// Watterson model of ionospheric paths has it. Complex white noise is
// shaped by a Gaussian filter at a rate just high enough for the spectrum
// (a few dozen times the spread) and interpolated linearly to the caller's
// rate: the gain changes so slowly against the audio that the straight
// segments cost a fraction of a percent of its power and nothing audible.

#include <complex>
#include <cstdint>
#include <vector>

#include "siggen/GaussianNoise.h"

namespace siggen {

class RayleighFading {
 public:
  // meanPower: E|gain|^2. The process is stationary from its first sample.
  RayleighFading(double dopplerSpreadHz, double sampleRate, double meanPower, std::uint64_t seed);

  // The gain at the next sample.
  std::complex<double> Next();

 private:
  std::complex<double> Generate();  // the next sample at the filter's own rate

  GaussianNoise noise_;
  std::vector<double> filter_;
  std::vector<std::complex<double>> white_;  // ring of the filter's inputs
  std::size_t newest_ = 0;
  double scale_;
  double step_;  // filter samples per output sample
  long long sample_ = 0;
  long long index_ = 1;  // filter sample held in next_
  std::complex<double> previous_, next_;
};

}  // namespace siggen
