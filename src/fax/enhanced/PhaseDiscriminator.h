#pragma once
// The frequency discriminator: the phase the baseband signal turns in a
// fixed time is its frequency. It hands on the product z[n] conj(z[n - lag])
// itself, whose angle is that turn and whose length is the signal power:
// summing the products over a pixel and taking the angle of the sum weights
// every sample by its strength, so the instants where noise all but cancels
// the signal (and the phase jumps wildly) count for little, where an average
// of angles would let them through as clicks.
//
// Why a lag and not the next sample: the low-pass filtered noise of two
// neighbouring samples is nearly the same, so their product carries a noise
// term with no turn at all, which pulls every reading towards the centre
// frequency (at 0 dB white reads as light grey, and the line decoder's
// phasing search, which wants pure white, fails). Over the lag at which the
// filtered noise has decorrelated, that term vanishes. The price: tones
// further than sampleRate / (2 lag) from the centre fold back.

#include <array>
#include <complex>

namespace enhancedfax {

class PhaseDiscriminator {
 public:
  static constexpr int kMaxLag = 31;
  explicit PhaseDiscriminator(int lag) : lag_(lag < 1 ? 1 : lag > kMaxLag ? kMaxLag : lag) {}
  int Lag() const { return lag_; }
  void Reset() {
    history_.fill({});
    at_ = 0;
  }
  std::complex<double> Step(std::complex<double> z) {
    const std::complex<double>& then = history_[static_cast<std::size_t>((at_ - lag_) & kMask)];
    const double pr = then.real(), pi = then.imag();
    const std::complex<double> turn{z.real() * pr + z.imag() * pi, z.imag() * pr - z.real() * pi};
    history_[static_cast<std::size_t>(at_)] = z;
    at_ = (at_ + 1) & kMask;
    return turn;
  }

 private:
  static constexpr int kMask = kMaxLag;  // a ring of 32 samples
  int lag_;
  std::array<std::complex<double>, kMaxLag + 1> history_{};
  int at_ = 0;
};

}  // namespace enhancedfax
