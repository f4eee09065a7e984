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

// The twiddle factors w_n = cos(n d) - i sin(n d) of one stage come from the
// three-term (Chebyshev) recurrence  c_n = 2 cos(d) c_(n-1) - c_(n-2),
// seeded with the values for n = -2 and n = -1: the sines and cosines of -2d
// and -d. Two trigonometric calls per stage instead of one per factor.
void CFFT::fft_double(unsigned NumSamples, bool InverseTransform, const double* RealIn,
                      const double* ImagIn, double* RealOut, double* ImagOut) {
  if (!IsPowerOfTwo(NumSamples)) {
    std::fprintf(stderr, "Error in fft():  NumSamples=%u is not power of two\n", NumSamples);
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
    const double delta = angleNumerator / static_cast<double>(blockSize);
    const double sm2 = std::sin(-2.0 * delta);
    const double sm1 = std::sin(-delta);
    const double cm2 = std::cos(-2.0 * delta);
    const double cm1 = std::cos(-delta);
    const double w = 2.0 * cm1;

    for (unsigned i = 0; i < NumSamples; i += blockSize) {
      double ar2 = cm2, ar1 = cm1;
      double ai2 = sm2, ai1 = sm1;
      for (unsigned j = i, n = 0; n < blockEnd; ++j, ++n) {
        const double ar0 = w * ar1 - ar2;
        ar2 = ar1;
        ar1 = ar0;
        const double ai0 = w * ai1 - ai2;
        ai2 = ai1;
        ai1 = ai0;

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
