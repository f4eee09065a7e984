// The enhanced fax demodulator at sample level: tones through the capture
// half buffers and the sample ring, or sample by sample, come out as pixels
// on the zero-crossing demodulator's clock and tone scale.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <random>
#include <set>
#include <vector>

#include "audio/CSoundIn.h"
#include "fax/CFaxDemodulator.h"
#include "fax/FaxTestSupport.h"
#include "fax/enhanced/CEnhancedFaxDemodulator.h"
#include "measure/FaxChainRun.h"

namespace {

constexpr int kSamplesPerBlock = kFramesPerBlock / 2;  // 2 s at 22,050 samples a second
constexpr double kRate = 22050.0;

class PixelRecorder : public IPixelSink {
 public:
  bool Process(const unsigned char* block, int count) override {
    pixels.insert(pixels.end(), block, block + count);
    counts.push_back(count);
    after.push_back(block[count]);
    return true;
  }
  std::vector<uint8_t> pixels;
  std::vector<int> counts;
  std::vector<uint8_t> after;  // the byte after each block
};

class SpectrumRecorder : public ISpectrumSink {
 public:
  void AfterPixelBlock(const double* s, int position) override {
    samples = s;
    positions.push_back(position);
    newest.push_back(s[(position - 1) & 16383]);
  }
  const double* samples = nullptr;
  std::vector<int> positions;
  std::vector<double> newest;
};

// Both demodulators on one capture, each with its own recorder: the
// zero-crossing one is the enhanced one's clock and the reference for it.
struct Rig {
  explicit Rig(CaptureConfig::Kind kind = CaptureConfig::Kind::Stream) {
    EXPECT_TRUE(capture.opened);
    CaptureConfig config = sc.Config();
    config.kind = kind;  // the pixel clock follows the configured source
    sc.Configure(config);
    timing = std::make_unique<CFaxDemodulator>(sc, host, reference, &referenceSpectrum);
    timing->ResetForReception();
    demod = std::make_unique<CEnhancedFaxDemodulator>(sc, host, recorder, *timing, &spectrum);
    demod->Reset();
  }
  void Hand(const std::vector<int>& samples) {
    std::vector<int16_t> frames(kFramesPerBlock);
    for (int n = 0; n < kSamplesPerBlock; ++n)
      frames[2 * n] = frames[2 * n + 1] = static_cast<int16_t>(samples[n]);
    DeliverBlock(sc.datax, frames.data());
  }
  // One capture block through two ticks of the enhanced demodulator.
  void Deliver(const std::vector<int>& samples) {
    Hand(samples);
    demod->PLL();
    demod->PLL();
  }
  long PixelCount() const {
    return static_cast<long>(recorder.pixels.size()) + demod->PendingPixels();
  }
  // Pixels handed on from `from` on.
  std::set<int> Seen(std::size_t from = 400) const {
    std::set<int> seen;
    for (std::size_t k = from; k < recorder.pixels.size(); ++k) seen.insert(recorder.pixels[k]);
    return seen;
  }

  enhancedfax::UnpumpedCapture capture;
  CSoundIn& sc = capture.sc;
  FakeHost host;
  PixelRecorder recorder, reference;
  SpectrumRecorder spectrum, referenceSpectrum;
  std::unique_ptr<CFaxDemodulator> timing;
  std::unique_ptr<CEnhancedFaxDemodulator> demod;
};

// Frequency modulation with a continuous phase: `hz(n)` is the tone at sample n.
template <typename F>
std::vector<int> Fm(F hz, double amplitude = 10000, long first = 0) {
  std::vector<int> out(kSamplesPerBlock);
  double phase = 0;
  for (long n = 0; n < first; ++n) phase += 2 * std::numbers::pi * hz(n) / kRate;
  for (int n = 0; n < kSamplesPerBlock; ++n) {
    out[n] = static_cast<int>(std::lround(amplitude * std::sin(phase)));
    phase += 2 * std::numbers::pi * hz(first + n) / kRate;
  }
  return out;
}

std::vector<int> Tone(double hz, double amplitude = 10000) {
  return Fm([hz](long) { return hz; }, amplitude);
}

TEST(EnhancedDemodulator, TheFirstTickOnlyMarksTheRingReady) {
  Rig rig;
  rig.Hand(Tone(2000));
  rig.demod->PLL();
  EXPECT_TRUE(rig.demod->Ready());
  EXPECT_TRUE(rig.sc.HasUnread());
  EXPECT_EQ(rig.demod->SampleCount(), 0);
  rig.demod->PLL();
  EXPECT_FALSE(rig.sc.HasUnread());
  EXPECT_EQ(rig.demod->SampleCount(), kSamplesPerBlock);
}

TEST(EnhancedDemodulator, DoesNothingWhileNoReceptionRuns) {
  Rig rig;
  rig.host.receiving = false;
  rig.Hand(Tone(2000));
  rig.demod->PLL();
  EXPECT_FALSE(rig.demod->Ready());
  EXPECT_TRUE(rig.sc.datax.buffready[0].load());
}

TEST(EnhancedDemodulator, ATerminatingCaptureEndsTheReception) {
  Rig rig;
  rig.sc.bTerminate = true;
  rig.Hand(Tone(2000));
  rig.demod->PLL();
  EXPECT_EQ(rig.host.terminations, 1);
  rig.demod->PLL();
  EXPECT_EQ(rig.host.terminations, 1);
}

struct ToneCase {
  double hz;
  std::set<int> pixels;
};

class EnhancedSteadyTone : public testing::TestWithParam<ToneCase> {};

// The zero-crossing demodulator's scale: 2000 Hz is 127 or 128 by the
// last hundredths of a hertz, and tones beyond the ends are black or white.
TEST_P(EnhancedSteadyTone, GivesItsPixelValue) {
  const ToneCase& c = GetParam();
  Rig rig;
  rig.Deliver(Tone(c.hz));
  ASSERT_GT(rig.PixelCount(), 5000);
  const std::set<int> seen = rig.Seen();
  EXPECT_TRUE(std::includes(c.pixels.begin(), c.pixels.end(), seen.begin(), seen.end()))
      << "lowest " << *seen.begin() << ", highest " << *seen.rbegin();
}

INSTANTIATE_TEST_SUITE_P(Tones, EnhancedSteadyTone,
                         testing::Values(ToneCase{1500, {255}}, ToneCase{1705, {222}},
                                         ToneCase{2000, {127, 128}}, ToneCase{2295, {33}},
                                         ToneCase{2400, {0}}, ToneCase{2500, {0}}));

TEST(EnhancedDemodulator, MeasuresTheToneWithinAFractionOfAHertz) {
  for (double hz : {1650.0, 1811.0, 2000.0, 2222.0, 2390.0}) {
    Rig rig;
    rig.Deliver(Tone(hz, 3000));
    EXPECT_NEAR(rig.demod->Frequency(), hz, 0.05) << hz;
  }
}

// The pixel clock is the zero-crossing demodulator's, whatever the speed and
// the source: the same number of pixels, the same next tick, and blocks
// that end at the same sample.
struct ClockCase {
  CaptureConfig::Kind source;
  std::string speed;
  int fudge;
};

class EnhancedPixelClock : public testing::TestWithParam<ClockCase> {};

TEST_P(EnhancedPixelClock, IsTheZeroCrossingDemodulatorsClock) {
  const ClockCase& c = GetParam();
  Rig rig(c.source);
  rig.timing->speed = c.speed;
  rig.timing->fudge = c.fudge;
  // The zero-crossing demodulator reads the ring; the enhanced one is handed
  // the same samples one by one.
  for (int block = 0; block < 3; ++block) {
    const std::vector<int> samples = Fm([](long n) { return n % 3000 < 1500 ? 1700.0 : 2300.0; },
                                        10000, block * kSamplesPerBlock);
    rig.Hand(samples);
    rig.timing->PLL();
    rig.timing->PLL();
    for (int s : samples) rig.demod->ProcessSample(s);
  }
  EXPECT_EQ(rig.demod->SampleCount(), rig.timing->SampCount);
  EXPECT_EQ(rig.demod->NextPixelTime(), rig.timing->NextSamp);
  EXPECT_EQ(rig.recorder.pixels.size(), rig.reference.pixels.size());
  EXPECT_EQ(rig.spectrum.positions, rig.referenceSpectrum.positions);
}

INSTANTIATE_TEST_SUITE_P(SourcesAndSpeeds, EnhancedPixelClock,
                         testing::Values(ClockCase{CaptureConfig::Kind::Stream, "120", 0},
                                         ClockCase{CaptureConfig::Kind::Demodulator, "120", 0},
                                         ClockCase{CaptureConfig::Kind::Stream, "60", 0},
                                         ClockCase{CaptureConfig::Kind::Stream, "90", 0},
                                         ClockCase{CaptureConfig::Kind::Demodulator, "90", 0},
                                         ClockCase{CaptureConfig::Kind::Stream, "240", 250000}));

TEST(EnhancedDemodulator, HandsOnBlocksOf2560AndThenTheRawSamplesToTheSpectrum) {
  Rig rig;
  std::vector<int> samples = Tone(2000);
  for (int n = 0; n < kSamplesPerBlock; ++n) samples[n] = (n * 7919) % 20001 - 10000;
  rig.Deliver(samples);
  ASSERT_EQ(rig.recorder.counts, (std::vector<int>{2560, 2560}));
  EXPECT_EQ(rig.recorder.after, (std::vector<uint8_t>{0, 0}));
  ASSERT_EQ(rig.spectrum.positions.size(), 2u);
  for (std::size_t k = 0; k < 2; ++k) {
    // The block ends with the sample that passed its 2560th tick, and the
    // ring's newest entry is that sample as it came in.
    const long last = static_cast<long>(((k + 1) * 2560.0 - 1) * 8.613281);
    EXPECT_EQ(rig.spectrum.positions[k], (last + 1) % 16384) << k;
    EXPECT_EQ(rig.spectrum.newest[k], samples[static_cast<std::size_t>(last)]) << k;
  }
}

// Each pixel is the mean over its own samples: a tone that changes exactly
// at the ticks and holds for 40 pixels gives each run its value, once the
// filter has passed the edge (its delay and ringing, some 14 pixels).
TEST(EnhancedDemodulator, RunsOfOneToneReadTheirValueBetweenTheEdges) {
  Rig rig;
  const double step = rig.timing->PixelStep() / 1e6;
  // Sample n is the (n + 1)th: it lies between ticks floor((n + 1) / step)
  // and the next.
  auto hz = [step](long n) {
    return static_cast<long>((n + 1) / step / 40) % 2 == 0 ? 1705.0 : 2295.0;
  };
  rig.Deliver(Fm(hz));
  int checked = 0;
  for (std::size_t k = 400; k < rig.recorder.pixels.size(); ++k) {
    const long run = static_cast<long>(k) - 1;  // pixel k covers ticks k - 1 ... k
    if (run % 40 < 14) continue;
    const int expected = (run / 40) % 2 == 0 ? 222 : 33;
    ASSERT_NEAR(rig.recorder.pixels[k], expected, 2) << k;
    ++checked;
  }
  EXPECT_GT(checked, 3000);
}

// Silence has no frequency: once the filter's ring has died away (well
// within 100 pixels) the pixels keep the last tone heard, as the
// zero-crossing demodulator keeps its estimate, and nothing becomes NaN.
TEST(EnhancedDemodulator, SilenceKeepsTheLastTone) {
  Rig rig;
  rig.Deliver(Tone(2400));
  rig.Deliver(std::vector<int>(kSamplesPerBlock, 0));
  EXPECT_EQ(rig.Seen(2 * 2560 + 100), std::set<int>{0});
  EXPECT_TRUE(std::isfinite(rig.demod->Frequency()));
}

TEST(EnhancedDemodulator, SilenceFromTheStartIsMidGrey) {
  Rig rig;
  rig.Deliver(std::vector<int>(kSamplesPerBlock, 0));
  EXPECT_EQ(rig.Seen(0), std::set<int>{127});
}

// Bad input of every kind: the pixel clock runs on, the frequency stays a
// number, and what can be read from it is read: a clipped tone as its
// fundamental, sounds far below the band as black or nearly (what is left of
// them after the filter folds back into the band's low end), noise as noise.
struct BadInput {
  const char* name;
  std::vector<int> (*make)(int block);
  int lowest = 0, highest = 255;  // the pixels it gives once settled
  std::size_t atLeastValues = 1;
};

std::vector<int> FullScaleNoise(int block) {
  std::mt19937 random(static_cast<unsigned>(block) + 11);
  std::uniform_int_distribution<int> noise(-32768, 32767);
  std::vector<int> out(kSamplesPerBlock);
  for (int& s : out) s = noise(random);
  return out;
}
// 2004.5 Hz, lopsided (5 samples high, 6 low): all its harmonics fold onto
// multiples of the fundamental, outside the band.
std::vector<int> ClippedSquare(int block) {
  std::vector<int> out(kSamplesPerBlock);
  for (long n = 0; n < kSamplesPerBlock; ++n)
    out[n] = (n + block * kSamplesPerBlock) % 11 < 5 ? 32767 : -32768;
  return out;
}
std::vector<int> LowHum(int) {
  return Tone(50, 32000);
}
std::vector<int> DirectCurrent(int) {
  return std::vector<int>(kSamplesPerBlock, -32768);
}
std::vector<int> LonelyClicks(int) {
  std::vector<int> out(kSamplesPerBlock, 0);
  for (int n = 0; n < kSamplesPerBlock; n += 5000) out[n] = 32767;
  return out;
}

class EnhancedBadInput : public testing::TestWithParam<BadInput> {};

TEST_P(EnhancedBadInput, KeepsThePixelClockAndTheScale) {
  Rig rig;
  for (int block = 0; block < 5; ++block) {
    rig.Deliver(GetParam().make(block));
    ASSERT_TRUE(std::isfinite(rig.demod->Frequency())) << block;
  }
  // 10 s of a true 44.1 kHz source: 2560 pixels a second.
  EXPECT_NEAR(rig.PixelCount(), 5 * 5120, 1);
  const std::set<int> seen = rig.Seen();
  EXPECT_GE(seen.size(), GetParam().atLeastValues);
  EXPECT_GE(*seen.begin(), GetParam().lowest);
  EXPECT_LE(*seen.rbegin(), GetParam().highest);
}

INSTANTIATE_TEST_SUITE_P(Inputs, EnhancedBadInput,
                         testing::Values(BadInput{"FullScaleNoise", FullScaleNoise, 0, 255, 100},
                                         BadInput{"ClippedSquare", ClippedSquare, 126, 126},
                                         BadInput{"LowHum", LowHum, 224, 255},
                                         BadInput{"DirectCurrent", DirectCurrent, 255, 255},
                                         BadInput{"LonelyClicks", LonelyClicks}),
                         [](const auto& tc) { return std::string(tc.param.name); });

// In strong noise the readings scatter but stay centred on the tone: noise
// does not pull light and dark greys towards the middle of the scale (the
// line decoder wants white pulses white to find the phasing).
class EnhancedToneInNoise : public testing::TestWithParam<std::pair<double, int>> {};

TEST_P(EnhancedToneInNoise, ReadsTheToneOnAverage) {
  constexpr double kAmplitude = 8000;
  // 0 dB in 3 kHz: the noise's power in 3 kHz of the 11,025 Hz band is the tone's.
  const double sigma = std::sqrt(kAmplitude * kAmplitude / 2 * 11025.0 / 3000.0);
  std::mt19937 random(17);
  std::normal_distribution<double> noise(0.0, sigma);
  Rig rig;
  for (int block = 0; block < 3; ++block) {
    std::vector<int> samples = Tone(GetParam().first, kAmplitude);
    for (int& s : samples) s = static_cast<int>(std::clamp(s + noise(random), -32768.0, 32767.0));
    rig.Deliver(samples);
  }
  double sum = 0;
  for (std::size_t k = 400; k < rig.recorder.pixels.size(); ++k) sum += rig.recorder.pixels[k];
  const double mean = sum / static_cast<double>(rig.recorder.pixels.size() - 400);
  EXPECT_NEAR(mean, GetParam().second, 6);
}

INSTANTIATE_TEST_SUITE_P(ZeroDb, EnhancedToneInNoise,
                         testing::Values(std::pair{1800.0, 191}, std::pair{2200.0, 63}));

TEST(EnhancedDemodulator, ResetStartsTheClockAndTheBlockAfresh) {
  Rig rig;
  rig.Deliver(Tone(2400));
  ASSERT_GT(rig.demod->PendingPixels(), 0);
  rig.demod->Reset();
  EXPECT_EQ(rig.demod->SampleCount(), 0);
  EXPECT_EQ(rig.demod->NextPixelTime(), 0);
  EXPECT_EQ(rig.demod->PendingPixels(), 0);
  EXPECT_FALSE(rig.demod->Ready());
  // The first pixel of the new reception has no samples of its own: it
  // repeats the last tone of the previous one.
  rig.demod->ProcessSample(0);
  EXPECT_EQ(rig.demod->PendingPixels(), 1);
  EXPECT_EQ(rig.demod->NextPixelTime(), rig.timing->PixelStep() / 1e6);
}

}  // namespace
