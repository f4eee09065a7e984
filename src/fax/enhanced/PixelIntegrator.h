#pragma once
// Integrates the discriminator's phase steps over the samples of one pixel
// and gives the pixel's mean frequency: a filter matched to the pixel in
// time rather than a single reading at the pixel clock's tick.

#include <complex>

namespace enhancedfax {

class PixelIntegrator {
 public:
  // `lag`: the samples over which each phase step was taken.
  explicit PixelIntegrator(int lag) : lag_(lag) {}

  // A sum smaller than this has no angle worth taking: the pixel repeats the
  // last frequency instead. The weakest signal a 16-bit sample can carry
  // (a peak of one step) sums to about 2 over a pixel; below that is
  // silence, or the filter's dying ring after the signal has gone.
  static constexpr double kNoSignal = 1e-2;

  void Reset() { sum_ = {}; }
  // A phase step counted with `weight` (0 ... 1): the share of its sample
  // interval that falls inside the current pixel.
  void Add(std::complex<double> turn) { sum_ += turn; }
  void Add(std::complex<double> turn, double weight) { sum_ += weight * turn; }
  // The mean frequency in hertz since the last call, the baseband having
  // been mixed down from `centreHz`; starts the next pixel.
  double TakeFrequency(double centreHz);
  double LastFrequency() const { return frequency_; }
  // The last pixel had a signal to measure (else it repeated the one before).
  bool Heard() const { return heard_; }
  // The size of the last pixel's sum (its real and imaginary parts added):
  // a tone of amplitude a gives a^2 / 4 a sample.
  double Strength() const { return strength_; }

 private:
  int lag_;
  std::complex<double> sum_{};
  double frequency_ = 2000.0;
  double strength_ = 0;
  bool heard_ = false;
};

// The receiver's standard tone scale: 255 at 1600 Hz and below, 0 at
// 2396.875 Hz and above (see ToneScale).
unsigned char PixelValue(double frequency);

}  // namespace enhancedfax
