// The line decoder while an automatic start waits: start tones, phasing,
// the index of cooperation from the start tone, the end of a timetable slot.

#include <gtest/gtest.h>

#include <cstdlib>

#include "FaxTestSupport.h"

namespace {

constexpr int kLine = 1280;

// A phasing line: a white pulse of 5 % at the line start, the rest black.
Pixels PhasingLine() {
  Pixels line = Repeat(kWhite, 64);
  Append(line, Repeat(kBlack, kLine - 64));
  return line;
}

// A picture line: white with a black mark at columns 600 ... 609.
Pixels MarkedLine() {
  Pixels line = Repeat(kWhite, kLine);
  for (int x = 600; x < 610; ++x) line[x] = kBlack;
  return line;
}

TEST(StrictAutoStart, WritesNothingBeforePhasingAndAlignsRowsToThePulse) {
  DecoderRig rig("120", "576");
  rig.ArmAutomaticStart(true);
  PixelFeeder feed(*rig.decoder);
  bool toneSeen = false;
  unsigned long rowsWhileWaiting = 0;
  feed.afterBlock = [&] {
    toneSeen = toneSeen || rig.decoder->StartToneDetected;
    if (rig.decoder->AutoStartEngaged) rowsWhileWaiting += rig.decoder->RowsWritten();
  };

  feed.Feed(Repeat(128, 700));  // the reception starts mid-line
  for (int k = 0; k < 10; ++k) feed.Feed(TonePixels(300, 2560, k * kLine, kLine));
  EXPECT_TRUE(toneSeen);
  EXPECT_TRUE(rig.decoder->AutoStartEngaged);
  for (int k = 0; k < 20; ++k) feed.Feed(PhasingLine());
  EXPECT_FALSE(rig.decoder->AutoStartEngaged);
  EXPECT_FALSE(rig.decoder->StartToneDetected);
  for (int k = 0; k < 30; ++k) feed.Feed(MarkedLine());

  EXPECT_EQ(rowsWhileWaiting, 0u);
  const unsigned long rows = rig.decoder->RowsWritten();
  ASSERT_GE(rows, 20u);  // 30 picture lines make 20 rows
  // The line now starts inside the white pulse: the mark moves left by as
  // much as the start lies past the pulse's leading edge.
  const int lastRow = static_cast<int>(rows) - 1;
  int mark = -1;
  for (int x = 0; x < kLine && mark < 0; ++x)
    if (rig.Brightness(lastRow, x) == 0) mark = x;
  ASSERT_GE(mark, 0);
  RecordProperty("LineStartInsidePulse", 600 - mark);
  EXPECT_GE(600 - mark, 1);
  EXPECT_LT(600 - mark, 64);
  EXPECT_EQ(rig.Brightness(lastRow, 0), 255);
  EXPECT_EQ(rig.host.terminations, 0);
}

// The phasing search on its own: the start tone was heard 6 lines ago.
struct PhasingRig : DecoderRig {
  explicit PhasingRig(bool strict, int delay = 6 * kLine) : DecoderRig("120", "576") {
    ArmAutomaticStart(strict);
    decoder->StartToneDetected = true;
    decoder->DelayCount = delay;
  }
  // A block of 2560 black pixels with white runs [from, to).
  void Block(std::initializer_list<std::pair<int, int>> whiteRuns) {
    Pixels block = Repeat(kBlack, 2560);
    for (auto [from, to] : whiteRuns)
      for (int x = from; x < to; ++x) block[x] = kWhite;
    FeedWhole(*decoder, block);
  }
  bool Found() const { return !decoder->AutoStartEngaged && !decoder->StartToneDetected; }
};

TEST(Phasing, WhiteRunStraddlingTwoBlocksCountsAsOne) {
  PhasingRig rig(true);
  rig.Block({{2548, 2560}});  // 6 pairs at the end of the block
  EXPECT_EQ(rig.decoder->testcycle, 6);
  EXPECT_TRUE(rig.decoder->StartToneDetected);
  rig.Block({{0, 20}});  // 10 more: 16 > 15
  EXPECT_TRUE(rig.Found());
}

// The pair at the block's last pixel reads 0 after it, whatever follows in
// memory: a last pixel of 3 is white then.
TEST(Phasing, TheLastPixelPairsWithZero) {
  PhasingRig rig(true);
  Pixels block = Repeat(kBlack, 2561);
  for (int x = 0; x < 20; ++x) block[x] = kWhite;  // 10 pairs, then odd positions
  for (int x = 2555; x < 2559; ++x) block[x] = kWhite;
  block[2559] = 3;
  block[2560] = 255;  // not part of the block
  rig.decoder->Process(block.data(), 2560);
  EXPECT_EQ(rig.decoder->testcycle, 13);  // 10 + pairs at 2555, 2557 and 2559
  EXPECT_TRUE(rig.decoder->StartToneDetected);
}

TEST(Phasing, TheSecondHalfAloneIsNotEnough) {
  PhasingRig rig(true);
  rig.Block({});
  rig.Block({{0, 20}});
  EXPECT_EQ(rig.decoder->testcycle, 10);
  EXPECT_FALSE(rig.Found());
  EXPECT_TRUE(rig.decoder->StartToneDetected);
}

TEST(Phasing, LookingForWhitePausesAtTheBlockEnd) {
  PhasingRig rig(true);
  rig.decoder->testcycle = 4;
  rig.Block({});
  EXPECT_TRUE(rig.decoder->StartToneDetected);
  EXPECT_EQ(rig.decoder->testcycle, 4);
  EXPECT_EQ(rig.decoder->pixx, 0u);  // nothing was stored
  EXPECT_EQ(rig.decoder->sioc, "NULL");
}

TEST(Phasing, RunsOfTenAndSevenPairsAddUpInStrictMode) {
  PhasingRig rig(true);
  rig.Block({{0, 20}, {120, 134}});
  EXPECT_TRUE(rig.Found());
  // The line starts after the pixel that completed the count.
  EXPECT_EQ(rig.decoder->pixx, static_cast<unsigned long>(2560 - 136 - kLine));
}

TEST(Phasing, StrictModeGivesUpAfterTenLines) {
  PhasingRig rig(true, 10 * kLine);
  rig.Block({{0, 20}, {120, 134}});
  EXPECT_FALSE(rig.Found());
  EXPECT_FALSE(rig.decoder->StartToneDetected);
  EXPECT_EQ(rig.decoder->testcycle, 0);
}

TEST(Phasing, NotStrictNeedsTwentyOnePairsInOneRun) {
  PhasingRig short_run(false);
  short_run.Block({{0, 40}});  // 20 pairs
  EXPECT_FALSE(short_run.Found());
  EXPECT_EQ(short_run.decoder->testcycle, 0);
  EXPECT_FALSE(short_run.decoder->StartToneDetected);

  PhasingRig long_run(false);
  long_run.Block({{0, 42}});  // 21 pairs
  EXPECT_TRUE(long_run.Found());
}

TEST(Phasing, TheScopeTakesItsReceptionSize) {
  PhasingRig rig(true);
  RecordingSurface surface;
  rig.decoder->scope = &surface;
  rig.settings.Store("TuneX", "400");
  rig.Block({{0, 40}});
  ASSERT_TRUE(rig.Found());
  EXPECT_EQ(surface.width, 400);
  EXPECT_EQ(surface.height, 635);
}

TEST(Phasing, TheScopeShrinksWhileWaiting) {
  DecoderRig rig("120", "576");
  rig.ArmAutomaticStart(true);
  RecordingSurface surface;
  rig.decoder->scope = &surface;
  FeedWhole(*rig.decoder, Repeat(128, 100));
  EXPECT_EQ(surface.width, 320);
  EXPECT_EQ(surface.height, 40);
}

TEST(LooseAutoStart, ThreePhasingLinesStartThePicture) {
  DecoderRig rig("120", "576");
  rig.ArmAutomaticStart(false);
  for (int k = 0; k < 3; ++k) {
    EXPECT_FALSE(rig.decoder->AutoStartReceiving);
    FeedWhole(*rig.decoder, PhasingLine());
  }
  EXPECT_TRUE(rig.decoder->AutoStartReceiving);
  EXPECT_TRUE(rig.decoder->StartToneDetected);
  EXPECT_EQ(rig.decoder->RowsWritten(), 0u);

  FeedWhole(*rig.decoder, PhasingLine());  // the pulse aligns the line start
  EXPECT_FALSE(rig.decoder->AutoStartEngaged);
  for (int k = 0; k < 6; ++k) FeedWhole(*rig.decoder, MarkedLine());
  EXPECT_GE(rig.decoder->RowsWritten(), 3u);
}

// Phasing found halfway through a written line: that row is taken over by
// the next whole line, so rows keep starting at column 0.
TEST(LooseAutoStart, PhasingMidLineRestartsTheRow) {
  DecoderRig rig("120", "576");
  rig.ArmAutomaticStart(false);
  rig.decoder->AutoStartReceiving = true;
  rig.decoder->WritePixel = true;
  FeedWhole(*rig.decoder, Repeat(100, 500));  // written: 500 pixels of a row
  ASSERT_EQ(rig.decoder->pixx, 500u);
  rig.decoder->StartToneDetected = true;
  Pixels after = Repeat(kWhite, 64);
  Append(after, Repeat(kBlack, 1216));
  for (int k = 0; k < 3; ++k) Append(after, MarkedLine());
  FeedWhole(*rig.decoder, after);
  ASSERT_FALSE(rig.decoder->AutoStartEngaged);
  // 21 white pairs found the pulse; the line starts at pixel 43.
  EXPECT_EQ(rig.Brightness(0, 0), 255);
  EXPECT_EQ(rig.Brightness(0, 63 - 43), 255);
  EXPECT_EQ(rig.Brightness(0, 64 - 43), 0);
  EXPECT_EQ(rig.Brightness(0, 1279 - 43), 0);
  EXPECT_EQ(rig.Brightness(0, 1280 - 43), 255);  // the next line's start
}

struct StartToneCase {
  double frequency;
  std::string speed;
};

class StartTone : public testing::TestWithParam<StartToneCase> {};

TEST_P(StartTone, IsRecognisedAtEverySpeed) {
  const StartToneCase& c = GetParam();
  DecoderRig rig(c.speed, c.frequency == 300 ? "576" : "288");
  rig.ArmAutomaticStart(true);
  const int rate = tones::PixelRate(c.speed.c_str());
  const int line = LinePixels(c.speed);
  FeedWhole(*rig.decoder, TonePixels(c.frequency, rate, 0, line - 1));
  EXPECT_FALSE(rig.decoder->StartToneDetected);
  FeedWhole(*rig.decoder, TonePixels(c.frequency, rate, line - 1, 1));
  EXPECT_TRUE(rig.decoder->StartToneDetected);
  EXPECT_EQ(rig.decoder->DelayCount, 0);
}

TEST_P(StartTone, AsASineToo) {
  const StartToneCase& c = GetParam();
  DecoderRig rig(c.speed, "576");
  rig.ArmAutomaticStart(true);
  const int rate = tones::PixelRate(c.speed.c_str());
  FeedWhole(*rig.decoder, TonePixels(c.frequency, rate, 0, LinePixels(c.speed), false));
  EXPECT_TRUE(rig.decoder->StartToneDetected);
}

INSTANTIATE_TEST_SUITE_P(BothIndexes, StartTone,
                         testing::Values(StartToneCase{300, "60"}, StartToneCase{300, "90"},
                                         StartToneCase{300, "120"}, StartToneCase{300, "240"},
                                         StartToneCase{675, "60"}, StartToneCase{675, "90"},
                                         StartToneCase{675, "120"}, StartToneCase{675, "240"}),
                         [](const auto& tc) {
                           return std::to_string(static_cast<int>(tc.param.frequency)) + "Hz_lpm" +
                                  tc.param.speed;
                         });

TEST(StartTone, PictureAndStopToneAreNotStartTones) {
  for (const Pixels& line : {Repeat(128, kLine), MarkedLine(), PhasingLine(),
                             TonePixels(450, 2560, 0, kLine), TonePixels(160, 2560, 0, kLine)}) {
    DecoderRig rig("120", "576");
    rig.ArmAutomaticStart(true);
    FeedWhole(*rig.decoder, line);
    EXPECT_FALSE(rig.decoder->StartToneDetected);
  }
}

TEST(IndexDetection, TwoLinesOf300HzMean576) {
  DecoderRig rig("120", "AUT");
  rig.ArmAutomaticStart(true);
  ASSERT_EQ(rig.decoder->work_ioc, 0);
  FeedWhole(*rig.decoder, TonePixels(300, 2560, 0, kLine));
  EXPECT_EQ(rig.decoder->sioc, "576");
  EXPECT_EQ(rig.decoder->work_ioc, 0);
  FeedWhole(*rig.decoder, TonePixels(300, 2560, kLine, kLine));
  EXPECT_EQ(rig.decoder->work_ioc, 1);
}

TEST(IndexDetection, TwoLinesOf675HzMean288) {
  DecoderRig rig("120", "AUT");
  rig.ArmAutomaticStart(true);
  rig.decoder->work_ioc = 1;
  FeedWhole(*rig.decoder, TonePixels(675, 2560, 0, kLine));
  EXPECT_EQ(rig.decoder->sioc, "288");
  EXPECT_EQ(rig.decoder->work_ioc, 1);
  FeedWhole(*rig.decoder, TonePixels(675, 2560, kLine, kLine));
  EXPECT_EQ(rig.decoder->work_ioc, 0);
}

TEST(IndexDetection, OtherLinesForgetTheSignature) {
  DecoderRig rig("120", "AUT");
  rig.ArmAutomaticStart(true);
  FeedWhole(*rig.decoder, TonePixels(300, 2560, 0, kLine));
  FeedWhole(*rig.decoder, Repeat(128, kLine));
  EXPECT_EQ(rig.decoder->sioc, "NULL");
  FeedWhole(*rig.decoder, TonePixels(300, 2560, 0, kLine));
  EXPECT_EQ(rig.decoder->work_ioc, 0);
}

TEST(IndexDetection, OnlyWithAut) {
  DecoderRig rig("120", "576");
  rig.ArmAutomaticStart(true);
  FeedWhole(*rig.decoder, TonePixels(675, 2560, 0, kLine));
  FeedWhole(*rig.decoder, TonePixels(675, 2560, kLine, kLine));
  EXPECT_EQ(rig.decoder->sioc, "NULL");
  EXPECT_EQ(rig.decoder->work_ioc, 1);
}

struct UtcZone {
  UtcZone() {
    setenv("TZ", "UTC", 1);
    tzset();
  }
};

TEST(TimetableSlot, WaitingShowsTheTimeAndTheSlotEnd) {
  UtcZone utc;
  DecoderRig rig("120", "576");
  rig.ArmAutomaticStart(true);
  RecordingSurface surface;
  rig.decoder->scope = &surface;
  rig.decoder->NewTimerActive = true;
  rig.decoder->OldEndTime = rig.clock.now + 3600;
  FeedWhole(*rig.decoder, Repeat(128, kLine));
  ASSERT_EQ(surface.texts.size(), 1u);
  EXPECT_EQ(surface.texts[0], "14-05-09 15-05-09 ");
  EXPECT_EQ(surface.rectangles.back(), (std::vector<int>{100, 100, 100, 50}));
  EXPECT_EQ(rig.host.terminations, 0);
}

TEST(TimetableSlot, EndsTheWaitWhenTheSlotIsOver) {
  DecoderRig rig("120", "576");
  rig.ArmAutomaticStart(true);
  rig.decoder->NewTimerActive = true;
  rig.decoder->OldEndTime = rig.clock.now - 1;
  FeedWhole(*rig.decoder, Repeat(128, 3 * kLine));
  EXPECT_TRUE(rig.decoder->Interupted);
  EXPECT_EQ(rig.host.terminations, 1);
  EXPECT_EQ(rig.decoder->pixx, 0u);  // the block was not processed further
}

}  // namespace
