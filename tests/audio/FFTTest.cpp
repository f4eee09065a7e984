// The radix-2 transform against its definition.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <memory>
#include <numbers>
#include <vector>

#include "audio/CFFT.h"

namespace {
// The transform keeps its twiddle table in the object; one serves every test.
CFFT& Transform() {
  // Built on the first call and then reused, so tests with different sizes run one after another
  // on the same object.
  static auto fft = std::make_unique<CFFT>();
  return *fft;
}
}  // namespace

namespace {

TEST(FFTHelpers, IsPowerOfTwo) {
  for (unsigned x : {2u, 4u, 1024u, 16384u, 0x80000000u}) EXPECT_TRUE(CFFT::IsPowerOfTwo(x)) << x;
  // 1 is refused although it is 2 to the power 0, so the smallest size accepted here is 2.
  for (unsigned x : {0u, 1u, 3u, 6u, 12u, 12288u, 16383u, 0xFFFFFFFFu}) {
    EXPECT_FALSE(CFFT::IsPowerOfTwo(x)) << x;
  }
}

TEST(FFTHelpers, NumberOfBitsNeededIsLog2) {
  EXPECT_EQ(CFFT::NumberOfBitsNeeded(2), 1u);
  EXPECT_EQ(CFFT::NumberOfBitsNeeded(8), 3u);
  EXPECT_EQ(CFFT::NumberOfBitsNeeded(16384), 14u);
}

TEST(FFTHelpers, ReverseBitsReversesTheLowBitsOnly) {
  EXPECT_EQ(CFFT::ReverseBits(1, 3), 4u);
  // With three bits, 6 is 110, which reads backwards as 011, or 3.
  EXPECT_EQ(CFFT::ReverseBits(6, 3), 3u);
  EXPECT_EQ(CFFT::ReverseBits(0b0011, 4), 0b1100u);
  EXPECT_EQ(CFFT::ReverseBits(1, 14), 8192u);
  EXPECT_EQ(CFFT::ReverseBits(0b1011, 2), 0b11u);  // higher bits are dropped
  // Reversing twice must give the index back, which is what lets a reordering by reversed bits
  // work as plain swaps.
  for (unsigned i = 0; i < 64; ++i) EXPECT_EQ(CFFT::ReverseBits(CFFT::ReverseBits(i, 6), 6), i);
}

// The reference result, summed term by term straight from the definition. The forward direction
// uses a negative angle and no scaling; the inverse uses a positive angle and divides by n, so the
// two undo each other.
std::vector<std::complex<double>> NaiveDft(const std::vector<double>& re, const std::vector<double>& im,
                                           bool inverse) {
  const size_t n = re.size();
  const double sign = inverse ? 1.0 : -1.0;
  std::vector<std::complex<double>> out(n);
  for (size_t k = 0; k < n; ++k) {
    std::complex<double> sum = 0;
    for (size_t t = 0; t < n; ++t) {
      // A full turn repeats every n steps, so k * t is reduced modulo n first. With n = 8, k = 5
      // and t = 7, 35 becomes 3, and the small angle keeps rounding errors out of the reference.
      const double angle = sign * 2 * std::numbers::pi * static_cast<double>(k * t % n) / n;
      sum += std::complex<double>(re[t], im[t]) * std::polar(1.0, angle);
    }
    out[k] = inverse ? sum / static_cast<double>(n) : sum;
  }
  return out;
}

// The parameter is the transform size and whether the inverse is wanted.
class FFTAgainstDefinition : public testing::TestWithParam<std::tuple<unsigned, bool>> {};

TEST_P(FFTAgainstDefinition, MatchesTheDirectSum) {
  const auto [n, inverse] = GetParam();
  std::vector<double> re(n), im(n);
  for (unsigned i = 0; i < n; ++i) {
    re[i] = std::sin(0.37 * i * i + 1.0) * 1000.0;
    im[i] = std::cos(0.11 * i) * 500.0 - 100.0;
  }
  std::vector<double> outRe(n), outIm(n);
  Transform().fft_double(n, inverse, re.data(), im.data(), outRe.data(), outIm.data());
  const auto expected = NaiveDft(re, im, inverse);
  // Forward sums of up to 512 values near 1000 grow large and carry larger rounding errors. The
  // inverse is divided by n, so a tighter limit holds.
  const double tolerance = inverse ? 1e-9 : 1e-6;
  for (unsigned k = 0; k < n; ++k) {
    EXPECT_NEAR(outRe[k], expected[k].real(), tolerance) << "bin " << k;
    EXPECT_NEAR(outIm[k], expected[k].imag(), tolerance) << "bin " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, FFTAgainstDefinition,
                         testing::Combine(testing::Values(2u, 8u, 64u, 512u),
                                          testing::Bool()));

TEST(FFT, InverseUndoesForward) {
  constexpr unsigned n = 4096;
  std::vector<double> x(n), re(n), im(n), backRe(n), backIm(n);
  for (unsigned i = 0; i < n; ++i) x[i] = std::fmod(i * 7.77, 31.0) - 15.0;
  // A null imaginary input stands for all zeros, so the way back must return an imaginary part of
  // zero.
  Transform().fft_double(n, false, x.data(), nullptr, re.data(), im.data());
  Transform().fft_double(n, true, re.data(), im.data(), backRe.data(), backIm.data());
  for (unsigned i = 0; i < n; ++i) {
    ASSERT_NEAR(backRe[i], x[i], 1e-9);
    ASSERT_NEAR(backIm[i], 0.0, 1e-9);
  }
}

TEST(FFT, ConstantInputPutsItsSumIntoOutputZero) {
  auto fft = std::make_unique<CFFT>();
  std::vector<double> input(kFftSize, 0.75);
  fft->DoFFT(input.data(), kFftSize);
  EXPECT_NEAR(fft->RealBOut[0], 0.75 * kFftSize, 1e-9);
  EXPECT_NEAR(fft->ImagBOut[0], 0.0, 1e-9);
  for (unsigned k = 1; k < kFftSize; ++k) {
    ASSERT_NEAR(std::hypot(fft->RealBOut[k], fft->ImagBOut[k]), 0.0, 1e-6) << "bin " << k;
  }
}

TEST(FFT, DoFFTClearsTheImaginaryInput) {
  auto fft = std::make_unique<CFFT>();
  // Leftovers from an earlier call. If DoFFT kept them, the constant 99 would add 99 * kFftSize to
  // the imaginary part of output 0, which the loop below checks first.
  for (double& v : fft->ImagBIn) v = 99.0;
  std::vector<double> input(kFftSize, 0.0);
  input[0] = 1.0;  // an impulse: every output is exactly 1 + 0i
  fft->DoFFT(input.data(), kFftSize);
  for (unsigned k = 0; k < kFftSize; k += 97) {
    EXPECT_EQ(fft->ImagBIn[k], 0.0);
    EXPECT_NEAR(fft->RealBOut[k], 1.0, 1e-12);
    EXPECT_NEAR(fft->ImagBOut[k], 0.0, 1e-12);
  }
}

TEST(FFT, SizeThatIsNotAPowerOfTwoIsRefusedWithTheMessage) {
  // The outputs start with recognisable values, so the last two checks can tell that a refused
  // call wrote nothing to them.
  std::vector<double> in(12, 1.0), outRe(12, 5.0), outIm(12, 6.0);
  testing::internal::CaptureStderr();
  Transform().fft_double(12, false, in.data(), nullptr, outRe.data(), outIm.data());
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Error in fft():  NumSamples=12 is not power of two\n");
  EXPECT_EQ(outRe, std::vector<double>(12, 5.0));
  EXPECT_EQ(outIm, std::vector<double>(12, 6.0));
}

}  // namespace
