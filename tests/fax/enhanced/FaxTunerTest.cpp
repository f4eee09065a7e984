// The fax tuner on tones fed to it directly, a block of pixels at a time:
// when it takes black and white from what it hears, when it keeps what it
// has, and how it follows a drift.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "fax/enhanced/FaxTuner.h"

namespace {

using enhancedfax::FaxTuner;
using enhancedfax::ToneScale;

constexpr int kBlock = 2560;  // pixels between two looks at the tones

// A start tone as the demodulator reads it: black and white in runs of
// four pixels (300 Hz at 2560 pixels a second), a pixel between them on
// the way over.
double StartTone(int pixel, const ToneScale& tones) {
  switch (pixel % 10) {
    case 0:
      return tones.CentreHz();
    case 5:
      return tones.CentreHz();
    default:
      return pixel % 10 < 5 ? tones.blackHz : tones.whiteHz;
  }
}

void Feed(FaxTuner& tuner, int blocks, const std::function<double(int)>& tone) {
  for (int b = 0; b < blocks; ++b) {
    for (int k = 0; k < kBlock; ++k) tuner.AddTone(tone(k));
    tuner.EndOfBlock();
  }
}

void FeedStartTone(FaxTuner& tuner, int blocks, const ToneScale& tones) {
  Feed(tuner, blocks, [&](int k) { return StartTone(k, tones); });
}

struct HeardCase {
  ToneScale sent;
  ToneScale expected;  // the scale the pixels are put on
  int blocks;          // of start tone before it is found
};

class TunerHears : public testing::TestWithParam<HeardCase> {};

// Two blocks of start tone settle the tuning, a third when the mixer must
// move first to hear it unfolded: the scale sits a few hertz inside the
// tones (so that white reads as white), or exactly on a tuning stations
// keep to, and the mixer moves to the centre.
TEST_P(TunerHears, BlackAndWhiteFromTheStartTone) {
  const HeardCase& c = GetParam();
  FaxTuner tuner;
  tuner.Reset();
  int blocks = 0;
  while (!tuner.Found() && blocks < 6) {
    FeedStartTone(tuner, 1, c.sent);
    ++blocks;
  }
  EXPECT_EQ(blocks, c.blocks);
  EXPECT_NEAR(tuner.Scale().blackHz, c.expected.blackHz, 1);
  EXPECT_NEAR(tuner.Scale().whiteHz, c.expected.whiteHz, 1);
  EXPECT_NEAR(tuner.MixerHz(), c.sent.CentreHz(), FaxTuner::kMixerStepHz / 2);
}

INSTANTIATE_TEST_SUITE_P(Tunings, TunerHears,
                         testing::Values(HeardCase{{1600, 2400}, {1600, 2400}, 2},
                                         HeardCase{{1505, 2305}, {1500, 2300}, 2},
                                         HeardCase{{1450, 2250}, {1458, 2242}, 2},
                                         HeardCase{{1575, 2425}, {1583, 2417}, 2},
                                         HeardCase{{1400, 2000}, {1408, 1992}, 2},
                                         HeardCase{{1850, 2750}, {1858, 2742}, 3},
                                         // The mixer tries 2200 Hz before 1800 Hz.
                                         HeardCase{{1250, 2150}, {1258, 2142}, 4}));

// What is no fax finds no tuning and leaves the standard scale: one tone,
// tones spread evenly as noise spreads them, or nothing at all. Two tones
// too close for a fax (a telex shift) swing like a rounded-off start tone:
// the scale keeps the standard shift and centres on them.
TEST(FaxTuner, FindsNoTuningWithoutAFax) {
  struct Input {
    std::function<double(int)> tone;
    double centreHz;  // of the scale after it
  };
  const Input inputs[] = {
      {[](int) { return 1900.0; }, 2000},
      {[](int k) { return 1350.0 + static_cast<double>((k * 7919) % 1300); }, 2000},
      {[](int k) { return k % 8 < 4 ? 1815.0 : 1985.0; }, 1900},
  };
  for (const Input& input : inputs) {
    FaxTuner tuner;
    tuner.Reset();
    Feed(tuner, 8, input.tone);
    EXPECT_FALSE(tuner.Found());
    EXPECT_NEAR(tuner.Scale().CentreHz(), input.centreHz, 5);
    EXPECT_EQ(tuner.Scale().DeviationHz(), 400);
  }
  FaxTuner silent;
  silent.Reset();
  Feed(silent, 8, [](int) { return 0.0; });  // below every tone: not counted
  EXPECT_FALSE(silent.Found());
}

// A swing too narrow for black and white (the start tone of index 288 as
// the baseband filter leaves it) is remembered for three blocks, or until
// black and white are heard.
TEST(FaxTuner, RemembersAStartTonesSwingForThreeBlocks) {
  const auto swing = [](int k) { return k % 8 < 4 ? 1815.0 : 1985.0; };
  const auto steady = [](int) { return 1900.0; };
  FaxTuner tuner;
  tuner.Reset();
  EXPECT_FALSE(tuner.Swinging());
  Feed(tuner, 2, swing);
  EXPECT_TRUE(tuner.Swinging());
  Feed(tuner, 2, steady);
  EXPECT_TRUE(tuner.Swinging());
  Feed(tuner, 1, steady);
  EXPECT_FALSE(tuner.Swinging());

  tuner.Reset();
  Feed(tuner, 1, swing);
  EXPECT_TRUE(tuner.Swinging());
  FeedStartTone(tuner, 1, {1500, 2300});
  EXPECT_FALSE(tuner.Swinging());

  FaxTuner again;
  again.Reset();
  Feed(again, 1, swing);
  ASSERT_TRUE(again.Swinging());
  again.Reset();
  EXPECT_FALSE(again.Swinging());
}

// Once found, a picture that is white for a while (or a stop tone whose
// swing comes in from both sides) does not move the scale; a drift of both
// tones is followed.
TEST(FaxTuner, FollowsADriftButNotAFlatPicture) {
  FaxTuner tuner;
  tuner.Reset();
  const ToneScale sent{1450, 2250};
  FeedStartTone(tuner, 2, sent);
  const ToneScale found = tuner.Scale();
  FeedStartTone(tuner, 6, ToneScale{1490, 2210});  // rounded off by 40 Hz
  EXPECT_NEAR(tuner.Scale().CentreHz(), found.CentreHz(), 1);
  EXPECT_NEAR(tuner.Scale().DeviationHz(), found.DeviationHz(), 1);
  Feed(tuner, 6, [&](int) { return sent.whiteHz; });
  EXPECT_NEAR(tuner.Scale().CentreHz(), found.CentreHz(), 1);
  EXPECT_NEAR(tuner.Scale().DeviationHz(), found.DeviationHz(), 1);
  for (int b = 1; b <= 30; ++b) {  // 3 Hz a block: 90 Hz in all
    const ToneScale drifted{sent.blackHz + 3 * b, sent.whiteHz + 3 * b};
    FeedStartTone(tuner, 1, drifted);
  }
  EXPECT_NEAR(tuner.Scale().CentreHz(), sent.CentreHz() + 90, 15);
  EXPECT_NEAR(tuner.Scale().DeviationHz(), found.DeviationHz(), 1);
  EXPECT_NEAR(tuner.MixerHz(), tuner.Scale().CentreHz(), FaxTuner::kMixerStepHz);
}

// A fax that is suddenly elsewhere (another station on the frequency) is
// taken up after three blocks.
TEST(FaxTuner, JumpsToAFaxHeardElsewhereForThreeBlocks) {
  FaxTuner tuner;
  tuner.Reset();
  FeedStartTone(tuner, 2, ToneScale{1600, 2400});
  FeedStartTone(tuner, 2, ToneScale{1450, 2250});
  EXPECT_EQ(tuner.Scale().blackHz, 1600);
  FeedStartTone(tuner, 1, ToneScale{1450, 2250});
  EXPECT_NEAR(tuner.Scale().blackHz, 1458, 3);
}

// A tuning given by hand is held whatever is heard, and comes back with
// every reset; automatic tuning starts again from the standard scale.
TEST(FaxTuner, HoldsATuningGivenByHand) {
  FaxTuner tuner;
  tuner.SetManual(ToneScale{1500, 2300});
  EXPECT_TRUE(tuner.Found());
  EXPECT_TRUE(tuner.Manual());
  FeedStartTone(tuner, 4, ToneScale{1700, 2500});
  tuner.Reset();
  EXPECT_EQ(tuner.Scale().blackHz, 1500);
  EXPECT_EQ(tuner.Scale().whiteHz, 2300);
  EXPECT_EQ(tuner.MixerHz(), 1900);
  tuner.SetAutomatic();
  EXPECT_FALSE(tuner.Found());
  EXPECT_EQ(tuner.Scale().blackHz, 1600);
  EXPECT_EQ(tuner.MixerHz(), FaxTuner::kStandardMixerHz);
}

}  // namespace
