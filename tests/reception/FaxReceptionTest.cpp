// Fax broadcasts made by the signal generator, received through reception
// control from a recording, and the saved pictures read back and compared
// with the chart that was sent.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ReceptionRig.h"
#include "SavedPicture.h"
#include "support/TempFolder.h"
#include "TestBroadcasts.h"
#include "common/SettingsKeys.h"

namespace {

constexpr int kPulseColumns = 64;  // the phasing pulse: 5 % of 1280 columns
// Mean absolute grey difference from the chart: over the whole picture,
// and in any one row (the last may blend in the stop tone).
constexpr double kCloseMatch = 2.0;
constexpr double kCloseRow = 6.0;

// Where each chart row of a received picture comes from.
struct ChartMatch {
  int shift = 0;           // chart column of received column 0
  std::vector<int> lines;  // chart line that each chart row matches best
  double meanDifference = 0;
  double worstDifference = 0;
};

// Finds, for every chart row, the chart line it shows, taking the bar's
// column in the first chart row as the constant horizontal offset.
ChartMatch MatchChart(const SavedPicture& picture, ChartRows rows, const siggen::GreyImage& chart) {
  ChartMatch match;
  match.shift = kBarColumn - DarkBarColumn(picture.Row(rows.first), picture.Width());
  for (int y = rows.first; y < rows.first + rows.count; ++y) {
    double best = 1e9;
    int bestLine = -1;
    for (int line = 0; line < chart.height; ++line) {
      const double d = MeanAbsoluteDifference(picture.Row(y), chart, line, match.shift);
      if (d < best) {
        best = d;
        bestLine = line;
      }
    }
    match.lines.push_back(bestLine);
    match.meanDifference += best / rows.count;
    match.worstDifference = std::max(match.worstDifference, best);
  }
  return match;
}

// Chart lines per chart row over the whole picture.
double LinesPerRow(const ChartMatch& match) {
  return static_cast<double>(match.lines.back() - match.lines.front()) /
         static_cast<double>(match.lines.size() - 1);
}

void ExpectBitmapHeader(const SavedPicture& picture, unsigned long pixy) {
  const auto rows = static_cast<std::uint32_t>(pixy - 2);
  ASSERT_EQ(picture.bytes.size(), 1078u + 1280u * rows);
  EXPECT_EQ(picture.bytes[0], 'B');
  EXPECT_EQ(picture.bytes[1], 'M');
  EXPECT_EQ(picture.Le32(2), picture.bytes.size());
  EXPECT_EQ(picture.Le32(6), 0u);
  EXPECT_EQ(picture.Le32(10), 1078u);
  EXPECT_EQ(picture.Le32(14), 40u);
  EXPECT_EQ(picture.Le32(18), 1280u);
  EXPECT_EQ(picture.Le32(22), rows);
  EXPECT_EQ(picture.Le16(26), 1u);
  EXPECT_EQ(picture.Le16(28), 8u);
  EXPECT_EQ(picture.Le32(30), 0u);
  EXPECT_EQ(picture.Le32(34), 1280u * rows);
  EXPECT_EQ(picture.Le32(38), 0u);
  EXPECT_EQ(picture.Le32(42), 0u);
  EXPECT_EQ(picture.Le32(46), 256u);
  EXPECT_EQ(picture.Le32(50), 256u);
  for (std::uint32_t i = 0; i < 256; ++i) EXPECT_EQ(picture.Le32(54 + 4 * i), i * 0x010101u);
}

long BlocksIn(const std::string& recording) {
  const auto bytes = static_cast<long>(std::filesystem::file_size(recording)) - 44;
  return (bytes / 2 + 88199) / 88200;
}

class FaxReception : public testing::Test {
 protected:
  std::string Record(const siggen::FrequencyPlan& plan) {
    std::string error;
    const std::string path = folder / "broadcast.wav";
    EXPECT_TRUE(WriteRecording(plan, path, error)) << error;
    return path;
  }

  TempFolder folder;
};

// The whole of an automatic reception at 120 lines a minute, index 576:
// the wait, the phasing, the picture, the stop tone and the file.
TEST_F(FaxReception, StrictAutomaticStartAt120And576) {
  const siggen::GreyImage chart = TestChart(150);
  const std::string recording = Record(siggen::FaxBroadcast(ShortBroadcast(120, 576), chart));
  ReceptionRig rig(folder.Prefix(), recording);
  ASSERT_EQ(rig.settings.Read(keys::StrictAutostart), "TRUE");
  rig.reception.OnSchedulerAutostart();
  const CLineDecoder& decoder = rig.reception.decoder;

  int waitingBlocks = 0;
  const DriveResult result = rig.Drive([&] {
    if (!decoder.AutoStartEngaged || !rig.reception.IsReceiving) return;
    ++waitingBlocks;
    EXPECT_EQ(decoder.RowsWritten(), 0u) << "block " << waitingBlocks;
    EXPECT_EQ(decoder.pixy, 0u) << "block " << waitingBlocks;
  });
  // 5 s of start tone, then at least six lines before the phasing search.
  EXPECT_GE(waitingBlocks, 4);
  // The stop tone ended the reception, before the recording's stop tone
  // and black had run out.
  EXPECT_FALSE(result.inputEnded);
  EXPECT_LT(result.blocks, BlocksIn(recording));
  EXPECT_FALSE(rig.reception.IsReceiving);

  const std::string expectedName = folder.Prefix() + "99998 Tuesday, May 17, 2011 14-05-09.dib";
  ASSERT_EQ(rig.ui.saved, std::vector<std::string>{expectedName});
  EXPECT_EQ(rig.ui.opened, std::vector<std::string>{expectedName});
  EXPECT_TRUE(rig.ui.failures.empty());
  const auto picture = ReadSavedPicture(expectedName);
  ASSERT_TRUE(picture);
  ExpectBitmapHeader(*picture, decoder.pixy);
  EXPECT_EQ(rig.reception.Faxlen, decoder.pixy);

  // The rows above the chart are the rest of the phasing, each starting in
  // the white pulse where the search put the line start; nothing of the
  // start tone was written.
  const ChartRows rows = FindChartRows(*picture);
  ASSERT_GT(rows.first, 1);
  const int pulseLeft = LeadingWhite(picture->Row(0), 1280);
  EXPECT_GT(pulseLeft, 0);
  EXPECT_LT(pulseLeft, kPulseColumns);
  for (int y = 0; y < rows.first - 1; ++y) {
    EXPECT_TRUE(IsPhasingRow(picture->Row(y), 1280)) << "row " << y;
    EXPECT_NEAR(LeadingWhite(picture->Row(y), 1280), pulseLeft, 1) << "row " << y;
  }

  // One constant offset, the part of the pulse the search used up; no
  // slant from the first row to the last.
  const ChartMatch match = MatchChart(*picture, rows, chart);
  EXPECT_NEAR(match.shift, kPulseColumns - pulseLeft, 2);
  for (int y = rows.first; y < rows.first + rows.count; ++y)
    EXPECT_NEAR(DarkBarColumn(picture->Row(y), 1280), kBarColumn - match.shift, 1) << "row " << y;

  // Three lines give two rows, and the rows show the chart closely, from
  // its first lines to its last.
  EXPECT_LT(match.meanDifference, kCloseMatch);
  EXPECT_LT(match.worstDifference, kCloseRow);
  EXPECT_NEAR(LinesPerRow(match), 1.5, 0.03);
  EXPECT_LE(match.lines.front(), 2);
  EXPECT_GE(match.lines.back(), chart.height - 3);
  EXPECT_NEAR(rows.count, chart.height * 2 / 3, 2);
  EXPECT_GE(rows.first + rows.count, picture->Height() - 2) << "rows after the chart";
}

// One picture after another from one recording: each automatic start is
// armed as soon as the previous picture is saved, and takes the recording
// up where that picture ended.
TEST_F(FaxReception, ContinuousReceptionTakesBroadcastsBackToBack) {
  const siggen::GreyImage first = TestChart(90);
  const siggen::GreyImage second = TestChart(60);
  const std::string recording = Record(CloseBroadcasts(first, second));
  ReceptionRig rig(folder.Prefix(), recording);
  rig.reception.OnSchedulerAutocontinuous();
  rig.reception.OnTimer1();  // the first tick arms the first automatic start
  ASSERT_TRUE(rig.reception.IsReceiving);

  const DriveResult result = rig.Drive();
  EXPECT_TRUE(result.inputEnded);
  EXPECT_EQ(result.blocks, BlocksIn(recording)) << "every block went to a reception";
  const std::string day = " Tuesday, May 17, 2011 14-05-09.dib";
  ASSERT_EQ(rig.ui.saved, (std::vector<std::string>{folder.Prefix() + "99998" + day,
                                                    folder.Prefix() + "99997" + day}));
  EXPECT_TRUE(rig.ui.opened.empty()) << "unattended pictures are not opened";
  EXPECT_TRUE(rig.ui.failures.empty());

  const siggen::GreyImage* charts[] = {&first, &second};
  for (int k = 0; k < 2; ++k) {
    const auto picture = ReadSavedPicture(rig.ui.saved[static_cast<std::size_t>(k)]);
    ASSERT_TRUE(picture);
    const ChartRows rows = FindChartRows(*picture);
    ASSERT_GT(rows.count, 10) << "picture " << k;
    const ChartMatch match = MatchChart(*picture, rows, *charts[k]);
    EXPECT_LT(match.meanDifference, kCloseMatch) << "picture " << k;
    EXPECT_LE(match.lines.front(), 2) << "picture " << k;
    EXPECT_GE(match.lines.back(), charts[k]->height - 3) << "picture " << k;
    EXPECT_NEAR(rows.count, charts[k]->height * 2 / 3, 2) << "picture " << k;
  }
}

// Every speed with both indexes: the start tone of the index (300 or
// 675 Hz) starts the reception, and the rows follow the geometry table.
// With "AUT" the receiver takes the index from the start tone.
struct SpeedCase {
  int linesPerMinute;
  int ioc;              // sent
  const char* setting;  // the receiver's "ioc"
  double linesPerRow;   // chart lines per written row
  int countsPerRow;     // rows counted per row written
};

class EverySpeed : public FaxReception, public testing::WithParamInterface<SpeedCase> {};

TEST_P(EverySpeed, StrictAutomaticStartGivesTheTableGeometry) {
  const SpeedCase& c = GetParam();
  const siggen::GreyImage chart = TestChart(90);
  const std::string recording =
      Record(siggen::FaxBroadcast(ShortBroadcast(c.linesPerMinute, c.ioc), chart));
  ReceptionRig rig(folder.Prefix(), recording);
  rig.settings.Write(keys::Speed, std::to_string(c.linesPerMinute));
  rig.settings.Write(keys::Ioc, c.setting);
  rig.reception.ReadSettings();
  rig.reception.OnSchedulerAutostart();
  const DriveResult result = rig.Drive();
  EXPECT_FALSE(result.inputEnded) << "the stop tone was missed";
  ASSERT_EQ(rig.ui.saved.size(), 1u);
  const auto picture = ReadSavedPicture(rig.ui.saved[0]);
  ASSERT_TRUE(picture);
  ExpectBitmapHeader(*picture, rig.reception.decoder.pixy);

  const ChartRows rows = FindChartRows(*picture);
  ASSERT_GT(rows.first, 0) << "phasing rows come first";
  ASSERT_GT(rows.count, 10);
  const ChartMatch match = MatchChart(*picture, rows, chart);
  EXPECT_LT(match.meanDifference, kCloseMatch);
  EXPECT_LT(match.worstDifference, kCloseRow);
  EXPECT_NEAR(LinesPerRow(match), c.linesPerRow, 0.05 * c.linesPerRow);
  EXPECT_NEAR(rows.count, chart.height / c.linesPerRow, 2);
  for (int y = rows.first; y < rows.first + rows.count; ++y)
    EXPECT_NEAR(DarkBarColumn(picture->Row(y), 1280), kBarColumn - match.shift, 1) << "row " << y;

  // The row counter runs ahead of the rows written at 240 lines a minute:
  // the picture ends in rows never written, black. Before them, at most the
  // stop tone's rows follow the chart.
  int written = picture->Height();
  while (written > 0 &&
         *std::max_element(picture->Row(written - 1), picture->Row(written - 1) + 1280) == 0)
    --written;
  EXPECT_LE(written - (rows.first + rows.count), 2);
  EXPECT_NEAR(picture->Height(), written * c.countsPerRow, 2 * c.countsPerRow);
}

INSTANTIATE_TEST_SUITE_P(
    Broadcasts, EverySpeed,
    testing::Values(SpeedCase{60, 576, "576", 1.5, 1}, SpeedCase{90, 576, "576", 1.5, 1},
                    SpeedCase{240, 576, "576", 3.0, 2}, SpeedCase{60, 288, "288", 2.0 / 3, 1},
                    SpeedCase{90, 288, "288", 2.0 / 3, 1}, SpeedCase{120, 288, "288", 2.0 / 3, 1},
                    SpeedCase{240, 288, "288", 2.0, 3}, SpeedCase{120, 576, "AUT", 1.5, 1},
                    SpeedCase{120, 288, "AUT", 2.0 / 3, 1}),
    [](const auto& test) {
      return "lpm" + std::to_string(test.param.linesPerMinute) + "_ioc" +
             std::to_string(test.param.ioc) + "_receiving" + test.param.setting;
    });

}  // namespace
