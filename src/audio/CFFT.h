#pragma once
// Radix-2 fast Fourier transform, in place, decimation in time. Used by the
// spectrum monitor and by the FSK demodulator's tone finder.

inline constexpr unsigned kFftSize = 16384;

class CFFT {
 public:
  virtual ~CFFT() = default;

  // Forward transform of `count` real values (a power of two, at most
  // kFftSize) into RealBOut / ImagBOut.
  void DoFFT(const double* input, unsigned count);

  // The transform. ImagIn may be null (all zeros). The forward transform is
  // not scaled: out[k] = sum x[n] e^(-2 pi i k n / N); the inverse divides by
  // N. A size that is not a power of two (or above kFftSize) leaves the
  // outputs as they were.
  void fft_double(unsigned NumSamples, bool InverseTransform, const double* RealIn,
                         const double* ImagIn, double* RealOut, double* ImagOut);

  static bool IsPowerOfTwo(unsigned x);
  // log2 of a power of two.
  static unsigned NumberOfBitsNeeded(unsigned PowerOfTwo);
  // `index` with its lowest NumBits bits in reverse order.
  static unsigned ReverseBits(unsigned index, unsigned NumBits);

  double ImagBIn[kFftSize] = {};
  double RealBOut[kFftSize] = {};
  double ImagBOut[kFftSize] = {};

 private:
  void StageTwiddles(double delta, unsigned count);

  double twiddleRe_[kFftSize / 2] = {};
  double twiddleIm_[kFftSize / 2] = {};
};
