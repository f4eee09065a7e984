// corvo-decode fax --straighten and --png: a chart broadcast to a receiver
// whose clock is a little off comes out straight, and the PNG beside each
// bitmap holds exactly its pixels, compressed, with the time and mode.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "DecodeProgram.h"
#include "SavedPicture.h"
#include "TestBroadcasts.h"
#include "picture/PngWrite.h"
#include "support/TempFolder.h"

namespace {

constexpr int kChartLines = 200;

class StraightenDecode : public testing::Test {
 protected:
  // The test chart broadcast to a receiver whose sound card runs at
  // `skew` samples per pixel x 1e6 instead of the exact 8613281.
  std::string Broadcast(double skew, int linesPerMinute = 120, int index = 576) {
    const std::string path =
        folder / ("chart-" + std::to_string(std::lround(skew)) + "-" +
                  std::to_string(linesPerMinute) + "-" + std::to_string(index) + ".wav");
    siggen::RenderOptions options;
    options.timeStretch = siggen::StretchForPixelClock(skew);
    std::string error;
    EXPECT_TRUE(WriteRecording(
        siggen::FaxBroadcast(ShortBroadcast(linesPerMinute, index), TestChart(kChartLines)), path,
        error, options))
        << error;
    return path;
  }

  // Decodes `input` into a fresh folder; the one bitmap saved.
  std::string DecodeOne(const std::string& input, const std::vector<std::string>& flags) {
    const std::filesystem::path out = folder.path() / ("out" + std::to_string(++runs));
    std::filesystem::create_directory(out);
    std::vector<std::string> args = {"fax", "--quiet", "--out", out.string()};
    args.insert(args.end(), flags.begin(), flags.end());
    args.push_back(input);
    const ProgramResult r = Decode(args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    EXPECT_EQ(lines.size(), 1u) << r.out;
    return lines.empty() ? std::string() : lines[0];
  }

  TempFolder folder;
  int runs = 0;
};

// How far the chart's bar moves from its first row to its last, in pixels;
// the chart takes more than `leastRows` rows.
double BarDrift(const SavedPicture& p, int leastRows = kChartLines / 2) {
  const ChartRows rows = FindChartRows(p);
  EXPECT_GT(rows.count, leastRows);
  if (rows.count < 2) return 1e9;
  const int last = rows.first + rows.count - 1;
  // Rows next to the ends may be cut by the reception's start and stop:
  // measure a few rows in and scale to the whole chart.
  const int from = rows.first + 2, to = last - 2;
  const double moved = DarkBarColumn(p.Row(to), p.Width()) - DarkBarColumn(p.Row(from), p.Width());
  return moved * (rows.count - 1) / (to - from);
}

std::vector<std::uint8_t> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// The bar's drift over the chart: large as received, within the pixel the
// bar's column is measured to once straightened. A correctly
// clocked broadcast is left exactly as received.
TEST_F(StraightenDecode, ASlantedChartComesOutStraight) {
  const struct {
    double skew;
    double leastDrift;                                                         // as received
  } cases[] = {{8614500, 20}, {8612000, 20}, {8626201, 300}, {8600361, 300}};  // 141 and 1,500 ppm
  for (const auto& c : cases) {
    const std::string input = Broadcast(c.skew);
    const auto received = ReadSavedPicture(DecodeOne(input, {}));
    const auto straightened = ReadSavedPicture(DecodeOne(input, {"--straighten"}));
    ASSERT_TRUE(received && straightened);
    const double before = BarDrift(*received), after = BarDrift(*straightened);
    EXPECT_GT(std::abs(before), c.leastDrift) << c.skew;
    EXPECT_LE(std::abs(after), 1.5) << c.skew << ": " << before << " -> " << after;
    RecordProperty("skew " + std::to_string(std::lround(c.skew)),
                   std::to_string(before) + " -> " + std::to_string(after));
  }
  const std::string exact = Broadcast(8613281);
  const std::string plain = DecodeOne(exact, {}), straight = DecodeOne(exact, {"--straighten"});
  EXPECT_EQ(FileBytes(plain), FileBytes(straight));
}

// The other speeds and indexes write their lines into rows otherwise (at
// 288 two lines make three rows, at 240 lines per minute two or three lines
// make one): the slant of each, as steep as the bound allows at 240/576,
// comes out too.
TEST_F(StraightenDecode, EverySpeedAndIndexComesOutStraight) {
  const struct {
    int linesPerMinute, index;
    double skew;
  } cases[] = {{120, 288, 8626201}, {120, 288, 8600361}, {240, 288, 8626201}, {240, 576, 8621894}};
  for (const auto& c : cases) {
    const std::string input = Broadcast(c.skew, c.linesPerMinute, c.index);
    const std::vector<std::string> mode = {"--lpm", std::to_string(c.linesPerMinute), "--ioc",
                                           std::to_string(c.index)};
    std::vector<std::string> straighten = mode;
    straighten.push_back("--straighten");
    const auto received = ReadSavedPicture(DecodeOne(input, mode));
    const auto straightened = ReadSavedPicture(DecodeOne(input, straighten));
    ASSERT_TRUE(received && straightened);
    // At 240/576 three lines make a row.
    const double before = BarDrift(*received, kChartLines / 4);
    const double after = BarDrift(*straightened, kChartLines / 4);
    const std::string name = std::to_string(c.linesPerMinute) + "/" + std::to_string(c.index) +
                             " skew " + std::to_string(std::lround(c.skew));
    EXPECT_GT(std::abs(before), 50) << name;
    // Where lines are merged or repeated into rows, the shear carries each
    // row's overflow into a row that holds a later line: a lean of a pixel
    // or two is left of the hundreds received.
    EXPECT_LE(std::abs(after), 2.5) << name << ": " << before << " -> " << after;
    RecordProperty(name, std::to_string(before) + " -> " + std::to_string(after));
  }
}

// The PNG copy: the bitmap's pixels exactly, as 8-bit grey, compressed, with
// the time and mode; no station for a picture received by hand.
TEST_F(StraightenDecode, ThePngCopyHoldsTheBitmapsPixels) {
  const std::string bitmap = DecodeOne(Broadcast(8613281), {"--png"});
  const std::string png = bitmap.substr(0, bitmap.size() - 4) + ".png";
  const auto saved = ReadSavedPicture(bitmap);
  ASSERT_TRUE(saved);
  const std::vector<std::uint8_t> bytes = FileBytes(png);
  picture::PngContents contents;
  std::string message;
  ASSERT_TRUE(picture::ReadPng(bytes, contents, message)) << message;
  EXPECT_TRUE(contents.grey);
  ASSERT_EQ(contents.picture.Width(), saved->Width());
  ASSERT_EQ(contents.picture.Height(), saved->Height());
  int differing = 0;
  for (int y = 0; y < saved->Height(); ++y)
    for (int x = 0; x < saved->Width(); ++x)
      differing += contents.picture.At(x, y).red != saved->Row(y)[x];
  EXPECT_EQ(differing, 0);
  EXPECT_LT(bytes.size(), static_cast<std::size_t>(saved->Width()) * saved->Height() / 3);
  std::vector<std::string> keys;
  for (const picture::PngText& t : contents.texts) {
    keys.push_back(t.key);
    if (t.key == picture::kPngComment) {
      EXPECT_EQ(t.value, "120 lines per minute, index of cooperation 576, weak-signal demodulator");
    }
    if (t.key == picture::kPngCreationTime) {
      EXPECT_EQ(t.value.size(), 25u) << t.value;  // "2026-12-17 23:15:00 +0000"
    }
  }
  EXPECT_EQ(keys, (std::vector<std::string>{picture::kPngCreationTime, picture::kPngComment}));
}
