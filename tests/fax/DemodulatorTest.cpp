// The fax demodulator at sample level: tones go through the capture half
// buffers into the sample ring and come out as pixels.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <set>
#include <vector>

#include "FaxTestSupport.h"
#include "audio/CSoundIn.h"
#include "common/Notifier.h"
#include "fax/CFaxDemodulator.h"

namespace {

constexpr int kSamplesPerBlock = kFramesPerBlock / 2;  // 2 s at 22,050 samples a second
constexpr double kSampleRate = 22050.0;

class PixelRecorder : public IPixelSink {
 public:
  bool Process(const unsigned char* block, int count) override {
    pixels.insert(pixels.end(), block, block + count);
    counts.push_back(count);
    return true;
  }
  std::vector<uint8_t> pixels;
  std::vector<int> counts;
};

class SpectrumRecorder : public ISpectrumSink {
 public:
  void AfterPixelBlock(const double* s, int position) override {
    samples = s;
    positions.push_back(position);
  }
  const double* samples = nullptr;
  std::vector<int> positions;
};

// A demodulator reading a real capture object. The capture is opened on an
// unpaced stream that is never pumped: the tests hand it blocks themselves.
struct DemodRig {
  explicit DemodRig(CaptureConfig::Kind kind = CaptureConfig::Kind::Stream) {
    CaptureConfig config;
    config.kind = CaptureConfig::Kind::Stream;
    config.streamFd = fd;
    config.paced = false;
    sc.Configure(config);
    EXPECT_TRUE(sc.Open());
    // The pixel clock follows the source the capture is configured for.
    config.kind = kind;
    sc.Configure(config);
    demod = std::make_unique<CFaxDemodulator>(sc, host, recorder, &spectrum);
    demod->ResetForReception();
  }
  ~DemodRig() {
    sc.Close();
    close(fd);
  }

  void Hand(const std::vector<int>& samples) {
    std::vector<int16_t> frames(kFramesPerBlock);
    for (int n = 0; n < kSamplesPerBlock; ++n)
      frames[2 * n] = frames[2 * n + 1] = static_cast<int16_t>(samples[n]);
    DeliverBlock(sc.datax, frames.data());
  }
  // One capture block through two ticks: the first converts it, the second
  // demodulates it.
  void Deliver(const std::vector<int>& samples) {
    Hand(samples);
    demod->PLL();
    demod->PLL();
  }
  long PixelCount() const { return static_cast<long>(recorder.pixels.size()) + demod->outsize; }

  int fd = open("/dev/null", O_RDONLY);
  SilentNotifier notifier;
  CSoundIn sc{notifier};
  FakeHost host;
  PixelRecorder recorder;
  SpectrumRecorder spectrum;
  std::unique_ptr<CFaxDemodulator> demod;
};

// Frequency modulation with a continuous phase: `hz(n)` is the tone at sample n.
template <typename F>
std::vector<int> Fm(F hz, double amplitude = 10000, double* phase = nullptr) {
  double local = 0;
  double& ph = phase ? *phase : local;
  std::vector<int> out(kSamplesPerBlock);
  for (int n = 0; n < kSamplesPerBlock; ++n) {
    out[n] = static_cast<int>(std::lround(amplitude * std::sin(ph)));
    ph += 2 * std::numbers::pi * hz(n) / kSampleRate;
  }
  return out;
}

std::vector<int> Tone(double hz) {
  return Fm([hz](int) { return hz; });
}

TEST(Demodulator, TheFirstTickOnlyMarksTheRingReady) {
  DemodRig rig;
  rig.Hand(Tone(2000));
  rig.demod->PLL();
  EXPECT_TRUE(rig.demod->bReady);
  EXPECT_TRUE(rig.sc.HasUnread());
  EXPECT_EQ(rig.PixelCount(), 0);
  EXPECT_EQ(rig.demod->SampCount, 0);
  rig.demod->PLL();
  EXPECT_FALSE(rig.sc.HasUnread());
  EXPECT_EQ(rig.demod->SampCount, kSamplesPerBlock);
}

TEST(Demodulator, DoesNothingWhileNoReceptionRuns) {
  DemodRig rig;
  rig.host.receiving = false;
  rig.Hand(Tone(2000));
  rig.demod->PLL();
  EXPECT_FALSE(rig.demod->bReady);
  EXPECT_TRUE(rig.sc.datax.buffready[0].load());
}

// A 1600 Hz triangle wave whose crossings fall on multiples of 1/64 sample
// and whose sample values are whole numbers: linear interpolation measures
// its period (441/32 samples) exactly.
std::vector<int> ExactTriangle1600() {
  std::vector<int> out(kSamplesPerBlock);
  for (int n = 0; n < kSamplesPerBlock; ++n) {
    const int q = (64 * n) % 882;  // position in the period, in 1/64 samples
    out[n] = 2 * q <= 441 ? 50 * q : 2 * q <= 1323 ? 50 * (441 - q) : 50 * (q - 882);
  }
  return out;
}

// Pixel values after the filter and the first periods have settled.
std::set<int> SettledPixels(const DemodRig& rig) {
  std::set<int> seen;
  for (std::size_t k = 200; k < rig.recorder.pixels.size(); ++k)
    seen.insert(rig.recorder.pixels[k]);
  for (int k = 0; k < rig.demod->outsize; ++k) seen.insert(rig.demod->abIn[k]);
  return seen;
}

TEST(Demodulator, AnExactly1600HzToneIsBlack) {
  DemodRig rig;
  rig.Deliver(ExactTriangle1600());
  EXPECT_EQ(rig.demod->NewFreq, 1600.0);
  EXPECT_EQ(SettledPixels(rig), std::set<int>{255});
}

struct ToneCase {
  double hz;
  bool filter;
  std::set<int> pixels;
};

class SteadyTone : public testing::TestWithParam<ToneCase> {};

// Linear interpolation between samples puts each crossing of a sine a
// little off, so the estimate wanders by a few hundredths of a percent
// around the tone: 2000 Hz, exactly on a step, reads one either side of it,
// while 1600 Hz stays black because the tone value is truncated first.
TEST_P(SteadyTone, GivesItsPixelValue) {
  const ToneCase& c = GetParam();
  DemodRig rig;
  rig.demod->bFilter = c.filter;
  rig.Deliver(Tone(c.hz));
  ASSERT_GT(rig.PixelCount(), 5000);
  const std::set<int> seen = SettledPixels(rig);
  EXPECT_TRUE(std::includes(c.pixels.begin(), c.pixels.end(), seen.begin(), seen.end()))
      << "lowest " << *seen.begin() << ", highest " << *seen.rbegin();
}

INSTANTIATE_TEST_SUITE_P(
    Tones, SteadyTone,
    testing::Values(ToneCase{1500, false, {255}}, ToneCase{1600, false, {255}},
                    ToneCase{2000, false, {127, 128}}, ToneCase{2400, false, {0}},
                    ToneCase{1600, true, {255}}, ToneCase{2000, true, {127, 128}},
                    ToneCase{2400, true, {0}}, ToneCase{3000, false, {0}}));

// With no crossings (silence) the estimate stays put, so every pixel shows
// how the estimate maps to a value.
class PixelScale : public testing::TestWithParam<std::pair<double, int>> {};

TEST_P(PixelScale, MapsTheEstimate) {
  DemodRig rig;
  rig.demod->NewFreq = GetParam().first;
  rig.Deliver(std::vector<int>(kSamplesPerBlock, 0));
  EXPECT_EQ(SettledPixels(rig), std::set<int>{GetParam().second});
}

INSTANTIATE_TEST_SUITE_P(Estimates, PixelScale,
                         testing::Values(std::pair{0.0, 255}, std::pair{1500.0, 255},
                                         std::pair{1600.0, 255}, std::pair{1603.0, 255},
                                         std::pair{1603.125, 254}, std::pair{2000.0, 127},
                                         std::pair{1996.875, 128}, std::pair{2393.75, 1},
                                         std::pair{2396.874, 1}, std::pair{2396.875, 0},
                                         std::pair{2400.0, 0}, std::pair{5000.0, 0}));

// The estimate itself stays within a few tenths of a percent of the tone.
TEST(Demodulator, EstimatesTheToneFrequency) {
  for (double hz : {1300.0, 1600.0, 1900.0, 2300.0, 3000.0}) {
    DemodRig rig;
    rig.Deliver(Tone(hz));
    EXPECT_NEAR(rig.demod->NewFreq, hz, hz * 0.003) << hz;
  }
}

TEST(Demodulator, ATooLowToneLeavesTheEstimate) {
  DemodRig rig;
  // 2000 Hz, then silence, so that no period spans the change of tone.
  std::vector<int> first = Tone(2000);
  std::fill(first.end() - 100, first.end(), 0);
  rig.Deliver(first);
  const double estimate = rig.demod->NewFreq;
  ASSERT_GT(estimate, 1800);
  const long before = rig.PixelCount();
  rig.Deliver(Tone(1000));  // a period of 22.05 samples: above the accepted 19
  EXPECT_EQ(rig.demod->NewFreq, estimate);
  const uint8_t expected = static_cast<uint8_t>(255 - static_cast<int>((estimate - 1600) / 3.125));
  const long after = rig.PixelCount();
  ASSERT_GT(after - before, 5000);
  for (std::size_t k = static_cast<std::size_t>(before); k < rig.recorder.pixels.size(); ++k)
    ASSERT_EQ(rig.recorder.pixels[k], expected) << k;
}

TEST(Demodulator, TheFirstSampleTakesItsPredecessorFromTheRingsEnd) {
  DemodRig rig;
  rig.demod->detect[16383] = -100;  // left from the previous reception
  rig.demod->ResetForReception();
  std::vector<int> samples(kSamplesPerBlock, 300);
  rig.Deliver(samples);
  // An upward crossing between -100 and 300: a quarter of the way.
  EXPECT_EQ(rig.demod->NewPosZero, 1 - (-100.0) / (300 - (-100.0)));
}

TEST(Demodulator, ResetClearsTheStartOfTheRingsOnly) {
  DemodRig rig;
  rig.Deliver(Tone(2000));
  const double estimate = rig.demod->NewFreq;
  rig.demod->ResetForReception();
  EXPECT_EQ(rig.demod->circbuffer, 0);
  EXPECT_EQ(rig.demod->SampCount, 0);
  EXPECT_EQ(rig.demod->NextSamp, 0);
  EXPECT_EQ(
      rig.demod->NewPosZero + rig.demod->OldPosZero + rig.demod->NewNegZero + rig.demod->OldNegZero,
      0);
  EXPECT_FALSE(rig.demod->bReady);
  EXPECT_EQ(rig.demod->outsize, 0);
  EXPECT_EQ(rig.demod->NewFreq, estimate);
  for (int k = 0; k < 200; ++k) ASSERT_EQ(rig.demod->detect[k] + rig.demod->detout[k], 0) << k;
  int kept = 0;
  for (int k = 200; k < 16384; ++k) kept += rig.demod->detect[k] != 0;
  EXPECT_GT(kept, 15000);
}

// The same recursion written out plainly over a linear history.
std::vector<double> ReferenceBandPass(const std::vector<int>& x) {
  const double b[13] = {0.01134000649107, -0.09650041080431, 0.39707617752693, -1.04932677644585,
                        1.99204668108408, -2.87298577787357, 3.23670396452781, -2.87298577787408,
                        1.9920466810847,  -1.04932677644635, 0.39707617752715, -0.09650041080437,
                        0.01134000649108};
  const double a[13] = {1.0,
                        -9.364703033504,
                        41.660957491369,
                        -116.114829800827,
                        225.444171159817,
                        -320.892195461822,
                        343.14621675499,
                        -277.710017017218,
                        168.84808763086,
                        -75.259920649495,
                        23.369129166453,
                        -4.547045209013,
                        0.42052547588};
  std::vector<double> y(x.size());
  for (std::size_t n = 0; n < x.size(); ++n) {
    double sum = b[0] * x[n];
    for (std::size_t k = 1; k <= 12; ++k) {
      const double xk = n >= k ? x[n - k] : 0.0;
      const double yk = n >= k ? y[n - k] : 0.0;
      sum += b[k] * xk;
      sum -= a[k] * yk;
    }
    y[n] = sum;
  }
  return y;
}

TEST(Demodulator, BandPassFilterIsTheTwelfthOrderRecursion) {
  DemodRig rig;
  std::mt19937 random(7);
  std::uniform_int_distribution<int> noise(-8000, 8000);
  std::vector<int> samples(kSamplesPerBlock);
  for (int& s : samples) s = noise(random);
  rig.Deliver(samples);
  const std::vector<double> reference = ReferenceBandPass(samples);
  for (int n = kSamplesPerBlock - 16384; n < kSamplesPerBlock; ++n)
    ASSERT_EQ(rig.demod->detout[n & 16383], reference[static_cast<std::size_t>(n)]) << n;
}

// Garbage audio (full-scale noise for a minute) keeps the recursion bounded,
// and the estimate within the accepted periods.
TEST(Demodulator, NoiseKeepsTheFilterBounded) {
  DemodRig rig;
  rig.demod->bFilter = true;
  std::mt19937 random(11);
  std::uniform_int_distribution<int> noise(-32768, 32767);
  std::vector<int> samples(kSamplesPerBlock);
  double peak = 0;
  for (int block = 0; block < 30; ++block) {
    for (int& s : samples) s = noise(random);
    rig.Deliver(samples);
    for (double v : rig.demod->detout) peak = std::max(peak, std::abs(v));
  }
  EXPECT_LT(peak, 100000);
  EXPECT_GT(rig.demod->NewFreq, 22050 / 19.0);
  EXPECT_LT(rig.demod->NewFreq, 22050 / 6.0);
  EXPECT_NEAR(rig.PixelCount(), 30 * 5120, 30);
}

TEST(Demodulator, BandPassFilterPassesTheFaxTonesOnly) {
  for (auto [hz, passes] : {std::pair{1000.0, false},
                            {1600.0, true},
                            {2000.0, true},
                            {2400.0, true},
                            {3500.0, false}}) {
    DemodRig rig;
    rig.Deliver(Tone(hz));
    double peak = 0;
    for (double v : rig.demod->detout) peak = std::max(peak, std::abs(v));
    if (passes)
      EXPECT_NEAR(peak, 10000, 400) << hz;
    else
      EXPECT_LT(peak, 2000) << hz;
  }
}

struct StepCase {
  CaptureConfig::Kind source;
  int fudge;
  std::string speed;
  float step;
};

class PixelClock : public testing::TestWithParam<StepCase> {};

TEST_P(PixelClock, StepInSinglePrecision) {
  const StepCase& c = GetParam();
  DemodRig rig(c.source);
  rig.demod->fudge = c.fudge;
  rig.demod->speed = c.speed;
  EXPECT_EQ(rig.demod->PixelStep(), c.step);
}

float FourThirds(float f) {
  f = f * 4.0f;
  return f / 3.0f;
}

INSTANTIATE_TEST_SUITE_P(
    SourcesAndSpeeds, PixelClock,
    testing::Values(StepCase{CaptureConfig::Kind::Demodulator, 0, "120", 8672620.0f},
                    StepCase{CaptureConfig::Kind::Stream, 0, "120", 8613281.0f},
                    StepCase{CaptureConfig::Kind::File, 0, "240", 8613281.0f},
                    StepCase{CaptureConfig::Kind::Stream, 1000, "120", 8612281.0f},
                    StepCase{CaptureConfig::Kind::Stream, 0, "60", 2.0f * 8613281.0f},
                    StepCase{CaptureConfig::Kind::Demodulator, 0, "90", FourThirds(8672620.0f)},
                    StepCase{CaptureConfig::Kind::Stream, 0, "90", FourThirds(8613281.0f)}));

// NextSamp advances by the single-precision step over a million, added in
// double precision, once per pixel.
TEST(Demodulator, PixelTimesAccumulateTheStep) {
  for (const char* speed : {"60", "90", "120"}) {
    DemodRig rig;
    rig.demod->speed = speed;
    rig.Deliver(Tone(2000));
    double next = 0;
    for (long k = 0; k < rig.PixelCount(); ++k) next += rig.demod->PixelStep() / 1000000.0;
    EXPECT_EQ(rig.demod->NextSamp, next) << speed;
    EXPECT_GE(next, rig.demod->SampCount) << speed;
    EXPECT_LT(next - rig.demod->PixelStep() / 1000000.0, rig.demod->SampCount) << speed;
  }
}

TEST(Demodulator, SixtyLinesAMinuteHalvesThePixelRate) {
  DemodRig fast, slow;
  slow.demod->speed = "60";
  fast.Deliver(Tone(2000));
  slow.Deliver(Tone(2000));
  // A true 44.1 kHz source: 2560 pixels a second at 120 lines a minute.
  EXPECT_NEAR(fast.PixelCount(), 5120, 1);
  EXPECT_NEAR(slow.PixelCount(), 2560, 1);
}

TEST(Demodulator, HandsOnBlocksOf2560AndThenUpdatesTheSpectrum) {
  DemodRig rig;
  for (int k = 0; k < 3; ++k) rig.Deliver(Tone(2000));
  ASSERT_EQ(rig.recorder.counts.size(), 6u);
  for (int count : rig.recorder.counts) EXPECT_EQ(count, 2560);
  ASSERT_EQ(rig.spectrum.positions.size(), 6u);
  EXPECT_EQ(rig.spectrum.samples, rig.demod->detect);
  // The block ends with the sample that completed its 2560th pixel.
  for (std::size_t k = 0; k < 6; ++k) {
    // The first pixel comes with the first sample, pixel n when the sample
    // count passes n - 1 steps.
    const double passes = ((k + 1) * 2560.0 - 1) * 8.613281;
    EXPECT_NEAR(rig.spectrum.positions[k], (static_cast<long>(passes) + 1) % 16384, 1) << k;
  }
}

TEST(Demodulator, ATerminatingCaptureEndsTheReception) {
  DemodRig rig;
  rig.sc.bTerminate = true;
  rig.Hand(Tone(2000));
  rig.demod->PLL();
  EXPECT_EQ(rig.host.terminations, 1);
  EXPECT_FALSE(rig.host.receiving);
  rig.demod->PLL();
  EXPECT_EQ(rig.host.terminations, 1);
}

// Demodulator and line decoder together: lines whose left half is sent at
// 1500 Hz (black) and right half at 2400 Hz (white), by hand at 120 lines a
// minute from a true 44.1 kHz source.
TEST(Demodulator, FeedsTheLineDecoderRowsOfThePicture) {
  FakeHost host;
  FixedClock clock;
  MemorySettings settings;
  CLineDecoder decoder(host, clock, settings);
  decoder.WritePixel = true;
  decoder.ResetForReception();
  SilentNotifier notifier;
  CSoundIn sc(notifier);
  const int fd = open("/dev/null", O_RDONLY);
  CaptureConfig config;
  config.kind = CaptureConfig::Kind::Stream;
  config.streamFd = fd;
  config.paced = false;
  sc.Configure(config);
  ASSERT_TRUE(sc.Open());
  CFaxDemodulator demod(sc, host, decoder);
  demod.ResetForReception();

  double phase = 0;
  long sample = 0;
  for (int block = 0; block < 5; ++block) {
    std::vector<int> samples = Fm(
        [&](int n) {
          const double t = static_cast<double>(sample + n) / kSampleRate;
          return std::fmod(t, 0.5) < 0.25 ? 1500.0 : 2400.0;
        },
        10000, &phase);
    sample += kSamplesPerBlock;
    std::vector<int16_t> frames(kFramesPerBlock);
    for (int n = 0; n < kSamplesPerBlock; ++n)
      frames[2 * n] = frames[2 * n + 1] = static_cast<int16_t>(samples[n]);
    DeliverBlock(sc.datax, frames.data());
    demod.PLL();
    demod.PLL();
  }
  ASSERT_GE(decoder.RowsWritten(), 10u);
  for (int row = 1; row < 10; ++row) {
    const uint8_t* r = decoder.m_hDIB.Row(row);
    EXPECT_EQ(r[3 * 300], 0) << row;
    EXPECT_EQ(r[3 * 1000], 255) << row;
  }
  sc.Close();
  close(fd);
}

}  // namespace
