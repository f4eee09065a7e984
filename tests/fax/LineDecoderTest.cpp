// The line decoder in manual reception: line groups and rows, chart mode,
// the row limit, the stop tone, the image bounds and the "Tuning Scope".

#include <gtest/gtest.h>

#include <cstdlib>

#include "FaxTestSupport.h"

namespace {

Pixels Lines(uint8_t value, int lines, const std::string& speed) {
  return Repeat(value, static_cast<long>(lines) * LinePixels(speed));
}

TEST(LineDecoder, NotReceivingTakesNothing) {
  DecoderRig rig("120", "576");
  rig.host.receiving = false;
  unsigned char block[2561] = {};
  EXPECT_FALSE(rig.decoder->Process(block, 2560));
  EXPECT_EQ(rig.decoder->pixx, 0u);
}

TEST(LineDecoder, ManualReceptionOf300LinesAt120And576) {
  DecoderRig rig("120", "576");
  ASSERT_FALSE(rig.decoder->WritePixel);  // as after the program starts
  PixelFeeder feed(*rig.decoder);
  feed.Feed(Lines(100, 300, "120"));
  EXPECT_EQ(rig.decoder->pixy, 199u);
  EXPECT_EQ(rig.decoder->RowsWritten(), 199u);

  // The next reception starts with WritePixel left set by the last group.
  rig.decoder->ResetForReception();
  EXPECT_TRUE(rig.decoder->WritePixel);
  feed.Feed(Lines(100, 300, "120"));
  EXPECT_EQ(rig.decoder->pixy, 200u);
  EXPECT_EQ(rig.decoder->RowsWritten(), 200u);
  EXPECT_EQ(rig.host.terminations, 0);
}

// One steady-state group of received lines with brightness 245, 155 and 55
// (pixel values 10, 100, 200).
struct GeometryCase {
  std::string ioc, speed;
  int groupLines;
  unsigned long pixyAdvance;
  std::vector<int> rows;  // brightness of each row written, in order
};

class Geometry : public testing::TestWithParam<GeometryCase> {};

TEST_P(Geometry, GroupGivesRowsAndCount) {
  const GeometryCase& c = GetParam();
  DecoderRig rig(c.speed, c.ioc);
  rig.decoder->WritePixel = true;
  const uint8_t values[3] = {10, 100, 200};
  Pixels group;
  for (int line = 0; line < c.groupLines; ++line) Append(group, Lines(values[line], 1, c.speed));
  FeedWhole(*rig.decoder, group);
  ASSERT_EQ(rig.decoder->pixx, 0u);

  ASSERT_EQ(rig.decoder->RowsWritten(), c.rows.size());
  for (std::size_t r = 0; r < c.rows.size(); ++r) {
    EXPECT_EQ(rig.Brightness(static_cast<int>(r), 0), c.rows[r]) << "row " << r;
    EXPECT_EQ(rig.Brightness(static_cast<int>(r), 1279), c.rows[r]) << "row " << r;
  }
  EXPECT_EQ(rig.decoder->pixy, c.pixyAdvance);
}

INSTANTIATE_TEST_SUITE_P(EveryIndexAndSpeed, Geometry,
                         testing::Values(GeometryCase{"576", "60", 3, 2, {245, 105}},
                                         GeometryCase{"576", "90", 3, 2, {245, 105}},
                                         GeometryCase{"576", "120", 3, 2, {245, 105}},
                                         GeometryCase{"576", "240", 3, 2, {105}},
                                         GeometryCase{"288", "60", 2, 3, {245, 200, 200}},
                                         GeometryCase{"288", "90", 2, 3, {245, 200, 200}},
                                         GeometryCase{"288", "120", 2, 3, {245, 200, 200}},
                                         GeometryCase{"288", "240", 2, 3, {200}}),
                         [](const auto& tc) {
                           return "ioc" + tc.param.ioc + "_lpm" + tc.param.speed;
                         });

struct ChartCase {
  std::string modulation;
  uint8_t b;
  int v;
};

class ChartMode : public testing::TestWithParam<ChartCase> {};

TEST_P(ChartMode, StretchesTheToneValue) {
  const ChartCase& c = GetParam();
  DecoderRig rig("120", "576");
  rig.decoder->Bandwidth = "CHART";
  rig.decoder->modulation = c.modulation;
  unsigned char block[2] = {c.b, 0};
  rig.decoder->Process(block, 1);
  EXPECT_EQ(static_cast<int>(rig.decoder->faxstore[0]), 255 - c.v);
}

INSTANTIATE_TEST_SUITE_P(Modulations, ChartMode,
                         testing::Values(ChartCase{"FM", 100, 201}, ChartCase{"FM", 200, 255},
                                         ChartCase{"FM", 127, 255}, ChartCase{"FM", 0, 1},
                                         ChartCase{"TP", 100, 201}, ChartCase{"AM", 200, 145},
                                         ChartCase{"AM", 100, 0}, ChartCase{"AM", 128, 1},
                                         ChartCase{"AM", 255, 255}));

TEST(LineDecoder, PhotoModeKeepsTheToneValue) {
  DecoderRig rig("120", "576");
  unsigned char block[3] = {100, 200, 0};
  rig.decoder->Process(block, 2);
  EXPECT_EQ(rig.decoder->faxstore[0], 155u);
  EXPECT_EQ(rig.decoder->faxstore[1], 55u);
}

// Feeds lines until the reception ends; the row counter when it did.
unsigned long RowsAtEnd(DecoderRig& rig, int maxLines) {
  PixelFeeder feed(*rig.decoder);
  for (int line = 0; line < maxLines && rig.host.receiving; ++line)
    feed.Feed(Lines(100, 1, rig.decoder->speed));
  return rig.decoder->pixy;
}

// 2400 + 600 rows scaled by 800 / 1280, plus a quarter: 2343. The check
// comes after each averaged line; with index 576 the counter there is even
// when WritePixel was left set, odd after a program start.
TEST(RowLimit, EndsTheReceptionWhenPixyPasses2341) {
  for (bool writePixel : {true, false}) {
    DecoderRig rig("120", "576");
    rig.decoder->WritePixel = writePixel;
    EXPECT_EQ(RowsAtEnd(rig, 5000), writePixel ? 2342u : 2343u);
    EXPECT_EQ(rig.host.terminations, 1);
    EXPECT_EQ(rig.decoder->zoomy, 2400);
  }
}

struct SlotCase {
  std::string ioc, sioc;
  int minutes;
  unsigned long endPixy;
};

class TimetableRowLimit : public testing::TestWithParam<SlotCase> {};

// The limit is the slot's minutes at 40 (index 576) or 60 rows a minute,
// plus a quarter; the reception ends when pixy passes it less 2.
TEST_P(TimetableRowLimit, FollowsTheSlot) {
  const SlotCase& c = GetParam();
  DecoderRig rig("120", c.ioc);
  rig.decoder->TimerCapture = true;
  rig.decoder->ActiveDuration = c.minutes;
  rig.decoder->sioc = c.sioc;
  const unsigned long end = RowsAtEnd(rig, 5000);
  EXPECT_EQ(rig.host.terminations, 1);
  EXPECT_GE(end, c.endPixy);
  EXPECT_LE(end, c.endPixy + 2);  // index 288 counts three rows a group
}

INSTANTIATE_TEST_SUITE_P(Slots, TimetableRowLimit,
                         testing::Values(SlotCase{"576", "NULL", 10, 499},  // 400 x 1.25 = 500
                                         SlotCase{"288", "NULL", 10, 749},  // 600 x 1.25 = 750
                                         SlotCase{"AUT", "576", 10, 499},
                                         SlotCase{"AUT", "NULL", 10, 749},
                                         SlotCase{"576", "NULL", 3, 148}));  // 120 x 1.25 = 150

TEST(LineDecoder, NeverWritesPastTheImage) {
  DecoderRig rig("120", "288");
  rig.decoder->piwxSize = 4000;  // a capacity the image does not have
  rig.decoder->TimerCapture = true;
  rig.decoder->ActiveDuration = 100;
  RowsAtEnd(rig, 6000);
  EXPECT_EQ(rig.host.terminations, 1);
  EXPECT_GT(rig.decoder->pixy, 2400u);
  EXPECT_EQ(rig.decoder->RowsWritten(), 2400u);
  EXPECT_EQ(rig.decoder->p_HoldFax,
            rig.decoder->m_hDIB.rgb.data() + rig.decoder->m_hDIB.rgb.size());
}

// A stop tone of 450 Hz after some picture ends the reception within the
// first groups of tone, sent as hard black/white alternation or as a sine.
class StopTone : public testing::TestWithParam<std::tuple<std::string, bool>> {
 protected:
  void FeedTone(DecoderRig& rig, PixelFeeder& feed) {
    const auto& [speed, square] = GetParam();
    const int rate = tones::PixelRate(speed.c_str());
    const long line = LinePixels(speed);
    for (int k = 0; k < 12 && rig.host.receiving; ++k)
      feed.Feed(TonePixels(450, rate, k * line, line, square));
  }
};

TEST_P(StopTone, EndsTheReception) {
  const std::string speed = std::get<0>(GetParam());
  DecoderRig rig(speed, "576");
  PixelFeeder feed(*rig.decoder);
  feed.Feed(Lines(100, 30, speed));
  ASSERT_EQ(rig.host.terminations, 0);
  const unsigned long before = rig.decoder->pixy;
  FeedTone(rig, feed);
  EXPECT_EQ(rig.host.terminations, 1);
  EXPECT_LE(rig.decoder->pixy, before + 6);
}

TEST_P(StopTone, IsIgnoredWhenSwitchedOff) {
  DecoderRig rig(std::get<0>(GetParam()), "576");
  rig.decoder->stoptone = false;
  PixelFeeder feed(*rig.decoder);
  FeedTone(rig, feed);
  EXPECT_EQ(rig.host.terminations, 0);
}

INSTANTIATE_TEST_SUITE_P(EverySpeed, StopTone,
                         testing::Combine(testing::Values("60", "90", "120", "240"),
                                          testing::Bool()),
                         [](const auto& tc) {
                           return "lpm" + std::get<0>(tc.param) +
                                  (std::get<1>(tc.param) ? "_square" : "_sine");
                         });

TEST(StopTone, PictureOfStripesIsNotAStopTone) {
  DecoderRig rig("120", "576");
  PixelFeeder feed(*rig.decoder);
  // Vertical stripes 8 pixels wide: a 160 Hz pattern, far from 450 Hz.
  for (int line = 0; line < 60; ++line) feed.Feed(TonePixels(160, 2560, 0, 1280));
  EXPECT_EQ(rig.host.terminations, 0);
}

TEST(Scope, TraceAndPreviewOfEachGroup) {
  DecoderRig rig("120", "576");
  RecordingSurface surface;
  rig.decoder->scope = &surface;
  rig.decoder->WritePixel = true;

  FeedWhole(*rig.decoder, Lines(100, 3, "120"));  // one group: rows 0 and 1
  ASSERT_EQ(surface.previews.size(), 1u);
  const auto& first = surface.previews[0];
  EXPECT_EQ(first.x, 0);
  EXPECT_EQ(first.y, 35);
  EXPECT_EQ(first.width, 320);
  EXPECT_EQ(first.height, 600);
  EXPECT_EQ(first.firstRow, 0);
  EXPECT_EQ(first.lastRow, 2400);  // a reception's first preview: the whole (black) picture
  // Every fourth position of the group's first line: 4, 8, ... 1276.
  ASSERT_EQ(surface.lines.size(), 319u);
  EXPECT_EQ(surface.lines[0], (std::vector<int>{0, 12, 1, 12}));  // (255 - 155) / 8
  EXPECT_TRUE(surface.rectangles.empty());

  surface.width = 640;
  rig.decoder->FaxY = 4800;
  FeedWhole(*rig.decoder, Lines(100, 3, "120"));
  ASSERT_EQ(surface.previews.size(), 2u);
  const auto& second = surface.previews[1];
  EXPECT_EQ(second.width, 640);
  EXPECT_EQ(second.height, 2400);  // 1200 x 640 / 320
  EXPECT_EQ(second.firstRow, 1);   // the averaged row of the first group
  EXPECT_EQ(second.lastRow, 3);
  // The strip is cleared at the start of every second traced line.
  ASSERT_EQ(surface.rectangles.size(), 1u);
  EXPECT_EQ(surface.rectangles[0], (std::vector<int>{0, 0, 320, 35}));
}

TEST(Scope, NoTraceWhenHiddenAndNoPreviewWithoutWidth) {
  DecoderRig rig("120", "576");
  RecordingSurface surface;
  surface.width = 0;
  rig.decoder->scope = &surface;
  rig.decoder->ScopeVisible = false;
  rig.decoder->WritePixel = true;
  PixelFeeder feed(*rig.decoder);
  feed.Feed(Lines(100, 6, "120"));
  EXPECT_TRUE(surface.lines.empty());
  EXPECT_TRUE(surface.previews.empty());
  EXPECT_EQ(rig.decoder->RowsWritten(), 4u);
}

// "Change Frequency When Noisy": a window of 1281 values flipping between
// black and white counts 1280 transitions.
struct NoisyRig : DecoderRig {
  NoisyRig() : DecoderRig("120", "576") {
    decoder->RadioActive = true;
    decoder->NewTimerActive = true;
    decoder->AutoTune = true;
    decoder->pixry = 7;
    decoder->SigStr = 40;
  }
  void FeedNoiseWindow() {
    unsigned char block[1282] = {};
    for (int k = 0; k < 1281; ++k) block[k] = k % 2 ? kBlack : kWhite;
    decoder->Process(block, 1281);
  }
};

TEST(NoiseCheck, ScoresTheFrequencyAndTriesAnother) {
  NoisyRig rig;
  rig.decoder->AltSub = 3;
  rig.FeedNoiseWindow();
  EXPECT_EQ(rig.host.tries, 1);
  EXPECT_EQ(rig.decoder->holdscore[0], 640);  // halved: the signal is strong
  EXPECT_EQ(rig.decoder->holdsig[0], 40);
  EXPECT_TRUE(rig.decoder->bChangingFreq);
  EXPECT_EQ(rig.decoder->pixry, -4);
  EXPECT_EQ(rig.decoder->NoiseCount, 0);
  EXPECT_EQ(rig.decoder->HistTest, 0);
}

TEST(NoiseCheck, RetunesWhenNoAlternativeIsLeft) {
  NoisyRig rig;
  rig.decoder->AltSub = 0;
  rig.decoder->bChangingFreq = true;
  rig.FeedNoiseWindow();
  EXPECT_EQ(rig.host.tries, 0);
  EXPECT_EQ(rig.host.retunes, 1);
  EXPECT_EQ(rig.decoder->pixry, 8);
}

TEST(NoiseCheck, OnlyCountsWindowsOutsideTimetables) {
  NoisyRig rig;
  rig.decoder->AltSub = 3;
  rig.decoder->NewTimerActive = false;
  rig.FeedNoiseWindow();
  EXPECT_EQ(rig.host.tries, 0);
  EXPECT_EQ(rig.decoder->pixry, 8);
  EXPECT_EQ(rig.decoder->NoiseCount, 0);
}

}  // namespace
