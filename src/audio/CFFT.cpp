#include "audio/CFFT.h"

#include <cmath>
#include <cstdio>
#include <numbers>

bool CFFT::IsPowerOfTwo(unsigned x) { return x >= 2 && (x & (x - 1)) == 0; }

unsigned CFFT::NumberOfBitsNeeded(unsigned PowerOfTwo) {
  unsigned bits = 0;
  while (bits < 32 && (PowerOfTwo & (1u << bits)) == 0) ++bits;
  return bits;
}

unsigned CFFT::ReverseBits(unsigned index, unsigned NumBits) {
  unsigned reversed = 0;
  for (unsigned i = 0; i < NumBits; ++i) {
    reversed = (reversed << 1) | (index & 1);
    index >>= 1;
  }
  return reversed;
}

void CFFT::DoFFT(const double* input, unsigned count) {
  if (count > kFftSize) {
    std::fprintf(stderr, "Error in DoFFT():  count=%u is more than %u\n", count, kFftSize);
    return;
  }
  for (unsigned i = 0; i < count; ++i) ImagBIn[i] = 0.0;
  fft_double(count, false, input, ImagBIn, RealBOut, ImagBOut);
}

// The twiddle factors of one stage, w_n = e^(-i n d) = cos(n d) - i sin(n d)
// for n = 0, 1, ..., come from the three-term recurrence
//   c_n = 2 cos(d) c_(n-1) - c_(n-2)
// (true of cos(n d) and of sin(n d) alike), seeded with w_(-2) and w_(-1):
// real parts cos 2d and cos d, imaginary parts sin 2d and sin d. Four
// trigonometric calls per stage instead of two per factor; with d = 2 pi /
// block size this is the forward transform with the e^(-i...) kernel, and the
// negated d of the inverse transform gives e^(+i...). Every block of a stage
// runs the same recurrence from the same seeds, so it is run once per stage
// into a table: the factors are the same numbers, found once.
void CFFT::StageTwiddles(double delta, unsigned count) {
  const double s2 = std::sin(2.0 * delta);
  const double s1 = std::sin(delta);
  const double c2 = std::cos(2.0 * delta);
  const double c1 = std::cos(delta);
  const double w = 2.0 * c1;
  double ar2 = c2, ar1 = c1;
  double ai2 = s2, ai1 = s1;
  for (unsigned n = 0; n < count; ++n) {
    const double ar0 = w * ar1 - ar2;
    ar2 = ar1;
    ar1 = ar0;
    const double ai0 = w * ai1 - ai2;
    ai2 = ai1;
    ai1 = ai0;
    twiddleRe_[n] = ar0;
    twiddleIm_[n] = ai0;
  }
}

void CFFT::fft_double(unsigned NumSamples, bool InverseTransform, const double* RealIn,
                      const double* ImagIn, double* RealOut, double* ImagOut) {
  if (!IsPowerOfTwo(NumSamples)) {
    std::fprintf(stderr, "Error in fft():  NumSamples=%u is not power of two\n", NumSamples);
    return;
  }
  if (NumSamples > kFftSize) {
    std::fprintf(stderr, "Error in fft():  NumSamples=%u is more than %u\n", NumSamples, kFftSize);
    return;
  }
  const double angleNumerator = InverseTransform ? -2.0 * std::numbers::pi : 2.0 * std::numbers::pi;
  const unsigned numBits = NumberOfBitsNeeded(NumSamples);

  for (unsigned i = 0; i < NumSamples; ++i) {
    const unsigned j = ReverseBits(i, numBits);
    RealOut[j] = RealIn[i];
    ImagOut[j] = ImagIn == nullptr ? 0.0 : ImagIn[i];
  }

  unsigned blockEnd = 1;
  for (unsigned blockSize = 2; blockSize <= NumSamples; blockSize <<= 1) {
    StageTwiddles(angleNumerator / static_cast<double>(blockSize), blockEnd);
    for (unsigned i = 0; i < NumSamples; i += blockSize) {
      for (unsigned j = i, n = 0; n < blockEnd; ++j, ++n) {
        const double ar0 = twiddleRe_[n], ai0 = twiddleIm_[n];
        const unsigned k = j + blockEnd;
        const double tr = ar0 * RealOut[k] - ai0 * ImagOut[k];
        const double ti = ar0 * ImagOut[k] + ai0 * RealOut[k];
        RealOut[k] = RealOut[j] - tr;
        ImagOut[k] = ImagOut[j] - ti;
        RealOut[j] += tr;
        ImagOut[j] += ti;
      }
    }
    blockEnd = blockSize;
  }

  if (InverseTransform) {
    const double denominator = static_cast<double>(NumSamples);
    for (unsigned i = 0; i < NumSamples; ++i) {
      RealOut[i] /= denominator;
      ImagOut[i] /= denominator;
    }
  }
}
