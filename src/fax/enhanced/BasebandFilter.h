#pragma once
// The fax audio brought down to complex baseband around 2000 Hz, the centre
// of the black (1600 Hz) and white (2400 Hz) tones, and low-pass filtered to
// the band the picture needs. Everything outside that band is noise to the
// discriminator that follows, so the narrower the band, the later the
// discriminator breaks down in noise; too narrow, and sharp edges smear.

#include <array>
#include <complex>

namespace enhancedfax {

inline constexpr double kSampleRate = 22050.0;
inline constexpr double kCentreHz = 2000.0;

// 2000 Hz at 22,050 samples a second repeats exactly every 441 samples
// (40 cycles), so a table holds the mixing oscillator without drift.
class Mixer {
 public:
  static constexpr int kPeriod = 441;
  Mixer();
  void Reset() { index_ = 0; }
  std::complex<double> Mix(double x) {
    const std::complex<double> z = x * table_[static_cast<std::size_t>(index_)];
    if (++index_ == kPeriod) index_ = 0;
    return z;
  }

 private:
  std::array<std::complex<double>, kPeriod> table_{};
  int index_ = 0;
};

// A Butterworth low-pass (bilinear transform, cut-off prewarped) as a
// cascade of second-order sections, run on the real and imaginary parts
// alike in transposed direct form II.
class ComplexLowPass {
 public:
  static constexpr int kSections = 3;  // sixth order
  explicit ComplexLowPass(double cutoffHz);
  void Reset();
  std::complex<double> Step(std::complex<double> x) {
    for (Section& s : sections_) x = s.Step(x);
    return x;
  }

 private:
  struct Section {
    double b0 = 0, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    std::complex<double> s1{}, s2{};
    std::complex<double> Step(std::complex<double> x) {
      const std::complex<double> y = b0 * x + s1;
      s1 = b1 * x - a1 * y + s2;
      s2 = b2 * x - a2 * y;
      return y;
    }
  };
  std::array<Section, kSections> sections_{};
};

}  // namespace enhancedfax
