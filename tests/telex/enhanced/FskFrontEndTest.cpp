#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "siggen/GaussianNoise.h"
#include "telex/enhanced/FskToneDetectors.h"
#include "telex/enhanced/FskToneSearch.h"

namespace {
constexpr double kRate = 22050;

struct SearchCase {
  const char* name;
  double lowerHz;
  double shiftHz;
  double baud;
  double snrDb;  // in 3 kHz
};

// FSK with a random bit pattern and noise, at 22,050 samples per second.
std::vector<double> Fsk(const SearchCase& c, double seconds) {
  siggen::GaussianNoise noise(5);
  const double sigma = std::sqrt(0.5 / std::pow(10, c.snrDb / 10) * (kRate / 2) / 3000);
  std::vector<double> out(static_cast<std::size_t>(seconds * kRate));
  double phase = 0;
  unsigned lfsr = 0xACE1u;
  const int bitSamples = static_cast<int>(kRate / c.baud);
  bool high = false;
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (i % bitSamples == 0) {
      lfsr = (lfsr >> 1) ^ (-(lfsr & 1u) & 0xB400u);
      high = lfsr & 1u;
    }
    phase += 2 * std::numbers::pi * (c.lowerHz + (high ? c.shiftHz : 0)) / kRate;
    out[i] = std::sin(phase) + sigma * noise.Next();
  }
  return out;
}
}  // namespace

// The pair is found for any shift and rate the telex decoders meet,
// anywhere in the band, down to -6 dB: its centre within a few hertz; the
// keying's sidebands between the tones pull each tone's estimate inwards
// by up to about 5 % of the shift.
TEST(FskToneSearch, FindsTheTonePairInNoise) {
  const SearchCase cases[] = {
      {"NAVTEX", 1915, 170, 100, -6},   {"NAVTEX mistuned", 1815, 170, 100, -6},
      {"telex 85 Hz", 1400, 85, 50, -6}, {"telex 450 Hz", 1200, 450, 50, -6},
      {"telex 850 Hz", 1100, 850, 45.45, -6}, {"75 baud", 2200, 170, 75, -3},
  };
  for (const SearchCase& c : cases) {
    CFskToneSearch search;
    FskSearchRange range;
    range.minShiftHz = c.shiftHz < 100 ? 80 : c.shiftHz - 20;
    range.maxShiftHz = c.shiftHz + 20;
    range.baud = c.baud;
    search.Configure(range, kRate);
    for (double x : Fsk(c, 4)) search.Process(x);
    const FskTonePair& pair = search.Result();
    EXPECT_TRUE(pair.found) << c.name;
    EXPECT_NEAR((pair.lowerHz + pair.higherHz) / 2, c.lowerHz + c.shiftHz / 2, 4) << c.name;
    EXPECT_NEAR(pair.higherHz - pair.lowerHz, c.shiftHz, 4 + 0.1 * c.shiftHz) << c.name;
  }
}

TEST(FskToneSearch, NoiseAloneIsNoPair) {
  CFskToneSearch search;
  search.Configure({}, kRate);
  siggen::GaussianNoise noise(9);
  int found = 0;
  for (int i = 0; i < 60 * 22050; ++i)
    if (search.Process(noise.Next())) found += search.Result().found;
  EXPECT_LE(found, 3);
}

// The soft value follows the tone in the window: positive for the mark
// tone held over a whole window, negative for the space tone, zero halfway
// through. A tone 170 Hz away leaks |sinc(170 Hz x 10 ms)| = 0.15 of its
// level into the other detector.
TEST(FskToneDetectors, SoftValueIsTheMatchedFilterDifference) {
  CFskToneDetectors d;
  const int n = 220;
  d.Configure(2085, 1915, kRate, n);
  double phase = 0;
  auto feed = [&](double hz, int count) {
    double v = 0;
    for (int i = 0; i < count; ++i) {
      phase += 2 * std::numbers::pi * hz / kRate;
      v = d.Process(std::cos(phase));
    }
    return v;
  };
  EXPECT_NEAR(feed(2085, n), n / 2.0 * (1 - 0.153), n * 0.02);
  EXPECT_NEAR(d.MarkLevel(), n / 2.0, n * 0.01);
  EXPECT_NEAR(feed(1915, n), -n / 2.0 * (1 - 0.153), n * 0.02);
  EXPECT_NEAR(d.SpaceLevel(), n / 2.0, n * 0.01);
  EXPECT_NEAR(feed(2085, n / 2), 0, n * 0.05);
  // Hours of samples: the gain stays put.
  feed(2085, 2'000'000);
  EXPECT_NEAR(d.MarkLevel(), n / 2.0, n * 0.01);
}

// The plain square root the telex decoder uses for speed gives the levels
// std::abs gives, to rounding.
TEST(FskToneDetectors, PlainMagnitudesEqualTheGuardedOnes) {
  const std::vector<double> x = Fsk({"50 baud", 1915, 170, 50, 0}, 2);
  CFskToneDetectors guarded, plain;
  guarded.Configure(2085, 1915, kRate, 441);
  plain.Configure(2085, 1915, kRate, 441);
  plain.UsePlainMagnitudes(true);
  double largest = 0;
  for (double s : x) {
    EXPECT_NEAR(plain.Process(s), guarded.Process(s), 1e-9);
    EXPECT_NEAR(plain.MarkLevel(), guarded.MarkLevel(), 1e-9);
    EXPECT_NEAR(plain.SpaceLevel(), guarded.SpaceLevel(), 1e-9);
    largest = std::max(largest, guarded.MarkLevel());
  }
  EXPECT_GT(largest, 100);  // the window really filled with a tone
}
