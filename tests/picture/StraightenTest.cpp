// Straightening: the shear by hand, the slant the picture itself shows, and
// pictures that must be left as received.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "SlantedChart.h"
#include "picture/PaletteBuilder.h"
#include "picture/PictureDocument.h"
#include "picture/Straighten.h"

namespace {

using picture::RgbPicture;

// A grey picture whose pixel i (counted along the rows) is 10 * i, so that
// a shear's sources can be read off its output.
RgbPicture Counting(int width, int height) {
  RgbPicture p(width, height);
  for (int i = 0; i < width * height; ++i) {
    const auto v = static_cast<uint8_t>(10 * i);
    p.Set(i % width, i / width, {v, v, v});
  }
  return p;
}

std::vector<int> Row(const RgbPicture& p, int y) {
  std::vector<int> row;
  for (int x = 0; x < p.Width(); ++x) row.push_back(p.At(x, y).red);
  return row;
}

// Row residual: how far the bar has moved from the first row to the last.
double BarDrift(const RgbPicture& p) {
  return slanted::BarColumn(p, p.Height() - 1) - slanted::BarColumn(p, 0);
}

}  // namespace

// Rows of a 5 x 4 picture counting 0, 10, 20 ... : row y is read from the
// stream drift * y pixels on; beyond the stream's end a row wraps on itself.
TEST(Shear, RowsComeFromTheStreamDriftTimesRowOn) {
  const struct {
    double drift;
    int row;
    std::vector<int> expected;
  } cases[] = {
      {1.0, 0, {0, 10, 20, 30, 40}},
      {1.0, 1, {60, 70, 80, 90, 100}},
      {1.0, 2, {120, 130, 140, 150, 160}},
      {1.0, 3, {180, 190, 150, 160, 170}},  // 20 is past the end: row 3 wraps
      {-1.0, 1, {40, 50, 60, 70, 80}},
      {-1.0, 3, {120, 130, 140, 150, 160}},
      {0.5, 1, {55, 65, 75, 85, 95}},
      {0.5, 2, {110, 120, 130, 140, 150}},
      {-0.25, 2, {95, 105, 115, 125, 135}},
      {0.0, 3, {150, 160, 170, 180, 190}},
  };
  for (const auto& c : cases) {
    RgbPicture p = Counting(5, 4);
    picture::Shear(p, c.drift);
    EXPECT_EQ(Row(p, c.row), c.expected) << "drift " << c.drift << " row " << c.row;
    EXPECT_EQ(p.At(2, c.row).red, p.At(2, c.row).green);
  }
}

TEST(Shear, TinyAndEmptyPicturesAndWildDrifts) {
  for (const auto& [w, h] : std::vector<std::pair<int, int>>{{1, 1}, {1, 5}, {5, 1}, {2, 2}}) {
    for (double drift : {0.5, -3.0, 1e9, -1e9, std::nan("")}) {
      RgbPicture p = Counting(w, h);
      picture::Shear(p, drift);
      EXPECT_EQ(Row(p, 0), Row(Counting(w, h), 0)) << w << "x" << h << " " << drift;
    }
  }
  RgbPicture empty;
  picture::Shear(empty, 1.0);
  EXPECT_TRUE(empty.Empty());
}

TEST(Shear, DriftThroughTwoPoints) {
  const struct {
    double x0, y0, x1, y1;
    bool ok;
    double drift;
  } cases[] = {
      {10, 0, 20, 100, true, 0.1},   {20, 100, 10, 0, true, 0.1}, {50, 10, 40, 60, true, -0.2},
      {5, 7, 5, 300, true, 0.0},     {10, 5, 90, 5, false, 0.0},
  };
  for (const auto& c : cases) {
    double drift = 0;
    EXPECT_EQ(picture::DriftThrough(c.x0, c.y0, c.x1, c.y1, drift), c.ok);
    EXPECT_NEAR(drift, c.drift, 1e-12);
  }
}

// Straightening by hand along the bar takes the slant out.
TEST(Shear, AlongTheBarStraightensIt) {
  const RgbPicture chart = slanted::Chart(400, 300);
  RgbPicture p = slanted::Received(chart, 0.3);
  double drift = 0;
  ASSERT_TRUE(picture::DriftThrough(slanted::BarColumn(p, 20), 20, slanted::BarColumn(p, 280), 280,
                                    drift));
  EXPECT_NEAR(BarDrift(p), 0.3 * 299, 2.0);
  picture::Shear(p, drift);
  EXPECT_NEAR(BarDrift(p), 0.0, 1.0);
}

// Charts received with a known clock error, small and full size (where only
// every few rows are compared): the estimate and the residual drift of the
// bar over the picture's height. Before: drift * (height - 1).
TEST(Straighten, ChartsReceivedWithAClockErrorComeOutStraight) {
  struct Case {
    int width, height;
    double drift;
  };
  for (const Case& c : {Case{640, 600, 0.02}, Case{640, 600, 0.1}, Case{640, 600, -0.1},
                        Case{640, 600, 0.35}, Case{640, 600, -0.5}, Case{640, 600, 0.9},
                        Case{1280, 2400, 0.2}, Case{1280, 2400, -0.7}}) {
    const std::string name = std::to_string(c.width) + " x " + std::to_string(c.height) +
                             " drift " + std::to_string(c.drift);
    RgbPicture p = slanted::Received(slanted::Chart(c.width, c.height), c.drift);
    const double before = BarDrift(p);
    const picture::SlantEstimate e = picture::Straighten(p);
    ASSERT_TRUE(e.confident) << name;
    EXPECT_GT(e.confidence, 0.5) << name;
    EXPECT_NEAR(e.drift, c.drift, 0.002) << name;
    const double after = BarDrift(p);
    EXPECT_LT(std::abs(after), 1.0) << name << ": " << before << " -> " << after;
    RecordProperty(name, std::to_string(before) + " -> " + std::to_string(after));
  }
}

// Noise of full size is left alone as small noise is.
TEST(Straighten, FullSizeNoiseIsLeftAlone) {
  const RgbPicture noise = slanted::Noise(1280, 2400);
  RgbPicture p = noise;
  EXPECT_FALSE(picture::Straighten(p).confident);
  EXPECT_TRUE(p == noise);
}

// A straight chart, noise, pure horizontal stripes and tiny pictures are
// left exactly as they are; only the straight chart gives a confident
// (near zero) estimate.
TEST(Straighten, PicturesWithoutASlantToTakeOutAreLeftAlone) {
  RgbPicture stripes(300, 200);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 300; ++x) {
      const uint8_t v = (y / 5) % 2 ? 255 : 0;
      stripes.Set(x, y, {v, v, v});
    }
  RgbPicture flat(300, 200);
  const struct {
    const char* name;
    RgbPicture picture;
    bool confident;
  } cases[] = {
      {"straight chart", slanted::Chart(640, 600), true},
      {"noise", slanted::Noise(640, 600), false},
      {"stripes", stripes, false},
      {"black", flat, false},
      {"1 x 1", slanted::Chart(1, 1), false},
      {"3 x 2", slanted::Chart(3, 2), false},
      {"chart 31 wide", slanted::Received(slanted::Chart(31, 300), 0.3), false},
      {"chart 20 high", slanted::Received(slanted::Chart(400, 20), 0.3), false},
  };
  for (const auto& c : cases) {
    RgbPicture p = c.picture;
    const picture::SlantEstimate e = picture::Straighten(p);
    EXPECT_EQ(e.confident, c.confident) << c.name;
    EXPECT_LT(std::abs(e.drift) * c.picture.Height(), 0.5) << c.name;
    EXPECT_TRUE(p == c.picture) << c.name;
  }
}

// Colour pictures straighten like grey ones, every channel moved together.
TEST(Straighten, ColourPicturesMoveAllChannels) {
  RgbPicture p = slanted::Received(slanted::Chart(400, 300), 0.2);
  for (int y = 0; y < p.Height(); ++y)
    for (int x = 0; x < p.Width(); ++x) {
      const picture::Rgb c = p.At(x, y);
      p.Set(x, y, {c.red, static_cast<uint8_t>(255 - c.red), static_cast<uint8_t>(c.red / 2)});
    }
  const picture::SlantEstimate e = picture::Straighten(p);
  ASSERT_TRUE(e.confident);
  EXPECT_NEAR(e.drift, 0.2, 0.002);
  EXPECT_LT(std::abs(BarDrift(p)), 1.0);
  for (int x = 0; x < p.Width(); x += 37) {
    const picture::Rgb c = p.At(x, 250);
    EXPECT_NEAR(c.green, 255 - c.red, 1) << x;
  }
}

// The document's straightening: undoable, the grey map sheared with the
// pixels (a palette afterwards recolours the straightened picture, not the
// slanted one), and nothing done, the undo kept, where nothing would move.
TEST(DocumentStraighten, TakesOutTheSlantUndoablyWithTheGreyMap) {
  const RgbPicture received = slanted::Received(slanted::Chart(640, 600), 0.1);
  picture::PictureDocument doc;
  doc.Open(received);
  const picture::PictureDocument::StraightenOutcome outcome = doc.Straighten();
  ASSERT_TRUE(outcome.changed);
  EXPECT_NEAR(outcome.estimate.drift, 0.1, 0.002);
  EXPECT_LT(std::abs(BarDrift(doc.Picture())), 1.0);
  const RgbPicture straightened = doc.Picture();

  picture::Palette ramp;
  picture::SetGreyRamp(ramp);
  doc.PunchPalette(ramp);
  EXPECT_EQ(doc.Picture(), straightened);

  ASSERT_TRUE(doc.RestoreBuffer());
  EXPECT_EQ(doc.Picture(), received);
}

TEST(DocumentStraighten, AStraightPictureOrANullDragKeepsPictureAndUndo) {
  const RgbPicture chart = slanted::Chart(640, 600);
  picture::PictureDocument doc;
  doc.Open(chart);
  EXPECT_FALSE(doc.Straighten().changed);
  EXPECT_FALSE(doc.Shear(0.0));
  EXPECT_FALSE(doc.Shear(0.4 / 599));  // the last row would move 0.4 pixels
  EXPECT_EQ(doc.Picture(), chart);
  EXPECT_TRUE(doc.BufferSaved());
  EXPECT_TRUE(doc.Shear(-0.25));
  EXPECT_NEAR(std::abs(BarDrift(doc.Picture())), 0.25 * 599, 2.0);
}
