#pragma once
// The fax audio brought down to complex baseband around the centre between
// its black and white tones (2000 Hz for the standard 1600 and 2400 Hz, or
// wherever the tuning puts it), and low-pass filtered to
// the band the picture needs. Everything outside that band is noise to the
// discriminator that follows, so the narrower the band, the later the
// discriminator breaks down in noise; too narrow, and sharp edges smear.

#include <array>
#include <complex>

namespace enhancedfax {

inline constexpr double kSampleRate = 22050.0;
inline constexpr double kCentreHz = 2000.0;

// Any multiple of 50 Hz repeats exactly every 441 samples at 22,050 samples
// a second, so a table of 441 entries holds the mixing oscillator without
// drift. A new centre fills the table afresh (rarely: when the tuning moves).
class Mixer {
 public:
  static constexpr int kPeriod = 441;
  static constexpr int kStepHz = 50;
  Mixer() { SetCentre(static_cast<int>(kCentreHz)); }
  void Reset() { index_ = 0; }
  // Rounded to the nearest multiple of kStepHz, 0 ... 11,000 Hz; the
  // oscillator starts again at phase 0.
  void SetCentre(int hz);
  int CentreHz() const { return centreHz_; }
  std::complex<double> Mix(double x) {
    const std::complex<double>& w = table_[static_cast<std::size_t>(index_)];
    const std::complex<double> z{x * w.real(), x * w.imag()};
    if (++index_ == kPeriod) index_ = 0;
    return z;
  }

 private:
  std::array<std::complex<double>, kPeriod> table_{};
  int centreHz_ = 0;
  int index_ = 0;
};

// A Butterworth low-pass (bilinear transform, cut-off prewarped) as a
// cascade of second-order sections, run on the real and imaginary parts
// alike in transposed direct form II.
class ComplexLowPass {
 public:
  static constexpr int kSections = 3;  // sixth order (Step() has them written out)
  explicit ComplexLowPass(double cutoffHz);
  void Reset();
  std::complex<double> Step(std::complex<double> x) {
    // Written out: as a loop the compiler keeps the state in memory.
    x = sections_[0].Step(x);
    x = sections_[1].Step(x);
    return sections_[2].Step(x);
  }

 private:
  // The real and imaginary parts are written out apart: std::complex's
  // products check for infinities on every sample.
  struct Section {
    double b0 = 0, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double r1 = 0, r2 = 0, i1 = 0, i2 = 0;
    std::complex<double> Step(std::complex<double> x) {
      const double xr = x.real(), xi = x.imag();
      const double yr = b0 * xr + r1, yi = b0 * xi + i1;
      r1 = b1 * xr - a1 * yr + r2;
      i1 = b1 * xi - a1 * yi + i2;
      r2 = b2 * xr - a2 * yr;
      i2 = b2 * xi - a2 * yi;
      return {yr, yi};
    }
  };
  std::array<Section, kSections> sections_{};
};

// The lag in samples at which noise filtered to +/- cutoffHz has first
// decorrelated: half a period of the cut-off.
int DecorrelationLag(double cutoffHz);

}  // namespace enhancedfax
