#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TelexTestSupport.h"

namespace {
constexpr double kRate = 22050;
constexpr double kBinHz = kRate / 16384;
constexpr int kPass = 8001;       // samples between spectrum passes
constexpr int kFirstPass = 8002;  // the sample that runs the first pass
constexpr int kNinthPass = kFirstPass + 8 * kPass;

struct Tone {
  double hz;
  double amplitude;
};

// Steady tones straight into the demodulator, sample by sample.
class ToneSource {
 public:
  explicit ToneSource(std::vector<Tone> tones) : tones_(std::move(tones)) {}
  void Feed(CTelexReceiver& receiver, int samples) {
    for (int i = 0; i < samples; ++i, ++n_) {
      double v = 0;
      for (const Tone& t : tones_) v += t.amplitude * std::sin(2 * M_PI * t.hz * n_ / kRate);
      receiver.ProcessSample(static_cast<int>(v));
    }
  }

 private:
  std::vector<Tone> tones_;
  long n_ = 0;
};

int OutAvgIndex(double hz) {
  return static_cast<int>(std::lround(hz / kBinHz)) - 1;
}

// The highest `governer` seen after each pass over `passes` passes.
int HighestState(CTelexReceiver& receiver, ToneSource& source, int passes) {
  int highest = receiver.demodulator.governer;
  source.Feed(receiver, kFirstPass);
  for (int p = 0; p < passes; ++p) {
    highest = std::max(highest, receiver.demodulator.governer);
    source.Feed(receiver, kPass);
  }
  return highest;
}
}  // namespace

TEST(ToneAcquisition, Tones170HzApartAround2000HzLockOnTheNinthPass) {
  auto rig = MakeRig();
  rig->Quiet();
  CTelexReceiver& r = rig->receiver;
  r.StartTelex();
  ToneSource source({{1915, 8000}, {2085, 8000}});
  source.Feed(r, kNinthPass - 1);
  EXPECT_EQ(r.demodulator.governer, 9);
  EXPECT_EQ(r.bits.BaudCount, 300) << "no set-up yet";
  source.Feed(r, 1);
  EXPECT_EQ(r.demodulator.governer, 11);
  EXPECT_NEAR(r.demodulator.imark, OutAvgIndex(1915), 2);
  EXPECT_NEAR(r.demodulator.ispace, OutAvgIndex(2085), 2);
  EXPECT_DOUBLE_EQ(r.demodulator.Theta2, (r.demodulator.imark - 1) * 6.28318530717958 / 16384);
  EXPECT_EQ(r.bits.BaudCount, 230) << "the decoder reset ran";
  EXPECT_EQ(r.trace.midpt, 100u);

  // Later passes keep the references on the tones found first.
  const int imark = r.demodulator.imark, ispace = r.demodulator.ispace;
  source.Feed(r, 20 * kPass);
  EXPECT_EQ(r.demodulator.governer, 31);
  EXPECT_EQ(r.demodulator.imark, imark);
  EXPECT_EQ(r.demodulator.ispace, ispace);
}

TEST(ToneAcquisition, ImplausibleTonePairsNeverLock) {
  struct Case {
    const char* name;
    std::vector<Tone> tones;
  } cases[] = {
      {"950 Hz apart", {{1500, 8000}, {2450, 8000}}},
      {"strongest tone below 1076.7 Hz", {{1000, 12000}, {1200, 4000}}},
      {"strongest tone above 2691.7 Hz", {{2800, 12000}, {2600, 4000}}},
      {"a single tone", {{1800, 8000}}},
      {"silence", {}},
  };
  for (const Case& c : cases) {
    auto rig = MakeRig();
    rig->Quiet();
    rig->receiver.StartTelex();
    ToneSource source(c.tones);
    EXPECT_LE(HighestState(rig->receiver, source, 30), 9) << c.name;
    EXPECT_EQ(rig->receiver.demodulator.wkfreq, 0) << c.name;
    EXPECT_EQ(rig->text(), "") << c.name;
    EXPECT_EQ(rig->receiver.bits.BaudCount, 300) << c.name << ": the decoders were never set up";
  }
}

// The search takes the strongest bin and the first of the next 29 more than
// 80 bins away. Without a window, the leakage of two tones 74 bins apart
// reaches past 80 bins, so such a pair locks on a leakage bin.
TEST(ToneAcquisition, Tones100HzApartLockOnALeakageBin) {
  auto rig = MakeRig();
  rig->Quiet();
  rig->receiver.StartTelex();
  ToneSource source({{1950, 8000}, {2050, 8000}});
  source.Feed(rig->receiver, kNinthPass);
  const CFskDemodulator& d = rig->receiver.demodulator;
  EXPECT_EQ(d.governer, 11);
  EXPECT_GT(d.ispace - d.imark, 80);
  EXPECT_GT(std::abs(d.ispace - d.imark - (OutAvgIndex(2050) - OutAvgIndex(1950))), 5);
}

TEST(ToneAcquisition, AnInvalidPassRestartsAcquisitionAndStopsTheDiscriminator) {
  auto rig = MakeRig();
  rig->Quiet();
  CTelexReceiver& r = rig->receiver;
  r.StartTelex();
  ToneSource tones({{1915, 8000}, {2085, 8000}});
  tones.Feed(r, kNinthPass);
  ASSERT_EQ(r.demodulator.governer, 11);
  ToneSource silence({});
  // The averaged spectrum forgets the tones slowly: wait for the first pass
  // that no longer finds them.
  for (int p = 0; p < 200 && r.demodulator.governer != 1; ++p) silence.Feed(r, kPass);
  EXPECT_EQ(r.demodulator.governer, 1);
  EXPECT_EQ(r.demodulator.imark, 0);
  EXPECT_EQ(r.demodulator.ispace, 0);
  EXPECT_EQ(r.demodulator.wkfreq, 0);
  const int outsize = r.demodulator.outsize;
  silence.Feed(r, 100);
  EXPECT_EQ(r.demodulator.outsize, outsize) << "no discriminator bytes while acquiring";
}

TEST(ToneAcquisition, DiscriminatorBytesFollowTheStrongerTone) {
  auto rig = MakeRig();
  rig->Quiet();
  CTelexReceiver& r = rig->receiver;
  r.StartTelex();
  ToneSource both({{1915, 8000}, {2085, 8000}});
  both.Feed(r, kNinthPass);
  ASSERT_EQ(r.demodulator.governer, 11);
  struct Case {
    double hz;
    unsigned char byte;
  } cases[] = {{1915, 40}, {2085, 232}, {1915, 40}};
  for (const Case& c : cases) {
    ToneSource one({{c.hz, 8000}});
    one.Feed(r, 2000);
    EXPECT_EQ(r.demodulator.abIn[r.demodulator.outsize - 1], c.byte) << c.hz;
    EXPECT_EQ(r.demodulator.wkfreq, c.byte == 40 ? 1600 : 2200) << c.hz;
  }
}

namespace {
// The peak search as first written down: 256 times, the strictly largest
// remaining entry of outAvg[750..4095], which is then zeroed.
void ReferencePeakSearch(std::array<double, kSpectrumBins>& outAvg,
                         std::array<double, kPeakCount>& PeakVal,
                         std::array<int, kPeakCount>& PeakInd) {
  for (int p = 0; p < kPeakCount; ++p) {
    PeakVal[p] = 0;
    for (int k = 750; k <= 4095; ++k) {
      if (outAvg[k] > PeakVal[p]) {
        PeakVal[p] = outAvg[k];
        PeakInd[p] = k;
      }
    }
    outAvg[PeakInd[p]] = 0;
  }
}
}  // namespace

TEST(PeakSearch, TakesTheLargestEntriesInOrderWithTheLowestIndexWinningTies) {
  struct Case {
    const char* name;
    int positives;  // entries above zero in the searched range
    int levels;     // distinct values they take (few levels: many ties)
  } cases[] = {
      {"many distinct values", 3346, 100000},
      {"many ties", 3346, 7},
      {"fewer than 256 above zero", 100, 5},
      {"nothing above zero", 0, 1},
  };
  for (const Case& c : cases) {
    auto rig = MakeRig();
    CFskDemodulator& d = rig->receiver.demodulator;
    unsigned seed = 12345;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
    for (int k = 0; k < kSpectrumBins; ++k) d.outAvg[k] = 1 + static_cast<int>(next() % 1000);
    for (int k = 750; k < kSpectrumBins; ++k) d.outAvg[k] = 0;
    for (int i = 0; i < c.positives; ++i)
      d.outAvg[750 + static_cast<int>(next() % 3346)] = 1 + static_cast<int>(next() % c.levels);
    for (int p = 0; p < kPeakCount; ++p) d.PeakInd[p] = (p * 37) % 700;  // last pass's picks
    auto outAvg = d.outAvg;
    auto PeakVal = d.PeakVal;
    auto PeakInd = d.PeakInd;
    ReferencePeakSearch(outAvg, PeakVal, PeakInd);
    d.FindPeaks();
    EXPECT_EQ(d.PeakInd, PeakInd) << c.name;
    EXPECT_EQ(d.PeakVal, PeakVal) << c.name;
    EXPECT_EQ(d.outAvg, outAvg) << c.name;
  }
}
