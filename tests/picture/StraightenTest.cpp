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
using slanted::Geometry;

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

// The bar's lean over the picture's height: the least-squares slope of its
// column down the rows (followed round the circle) times the height. The
// rows next to the ends, which a shear wraps on themselves, are left out.
double BarLean(const RgbPicture& p) {
  const int first = 8, last = p.Height() - 9, width = p.Width();
  double previous = slanted::BarColumn(p, first), column = previous;
  double n = 0, sy = 0, sc = 0, syy = 0, syc = 0;
  for (int y = first; y <= last; y += 4) {
    const double here = slanted::BarColumn(p, y);
    double moved = here - previous;
    moved -= width * std::round(moved / width);
    column += moved;
    previous = here;
    n += 1;
    sy += y;
    sc += column;
    syy += static_cast<double>(y) * y;
    syc += y * column;
  }
  return (n * syc - sy * sc) / (n * syy - sy * sy) * (p.Height() - 1);
}

// `height` rows of a chart written in `geometry` by a receiver whose rows
// drift `rowDrift` pixels each.
RgbPicture ChartWrittenAs(Geometry geometry, int width, int height, double rowDrift) {
  const double lineDrift = rowDrift / slanted::LinesPerRow(geometry);
  return slanted::WrittenAs(
      geometry,
      slanted::Received(slanted::Chart(width, slanted::LinesFor(geometry, height)), lineDrift),
      height);
}

const char* NameOf(Geometry geometry) {
  switch (geometry) {
    case Geometry::Slow576:
      return "120/576";
    case Geometry::Slow288:
      return "120/288";
    case Geometry::Fast576:
      return "240/576";
    case Geometry::Fast288:
      return "240/288";
    case Geometry::Lines:
      break;
  }
  return "line a row";
}

// The estimate is confident and finds `drift` to within `within` pixels a
// row.
void ExpectFound(const picture::SlantEstimate& e, double drift, const std::string& name,
                 double within = 0.002) {
  EXPECT_TRUE(e.confident) << name;
  EXPECT_GT(e.confidence, 0.5) << name;
  EXPECT_NEAR(e.drift, drift, within) << name;
}

constexpr Geometry kGeometries[] = {Geometry::Lines, Geometry::Slow576, Geometry::Slow288,
                                    Geometry::Fast576, Geometry::Fast288};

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
      {10, 0, 20, 100, true, 0.1}, {20, 100, 10, 0, true, 0.1}, {50, 10, 40, 60, true, -0.2},
      {5, 7, 5, 300, true, 0.0},   {10, 5, 90, 5, false, 0.0},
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
  ASSERT_TRUE(
      picture::DriftThrough(slanted::BarColumn(p, 20), 20, slanted::BarColumn(p, 280), 280, drift));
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
  for (const Case& c :
       {Case{640, 600, 0.02}, Case{640, 600, 0.1}, Case{640, 600, -0.1}, Case{640, 600, 0.35},
        Case{640, 600, -0.5}, Case{640, 600, 0.9}, Case{1280, 2400, 0.2}, Case{1280, 2400, -0.7}}) {
    const std::string name = std::to_string(c.width) + " x " + std::to_string(c.height) +
                             " drift " + std::to_string(c.drift);
    RgbPicture p = slanted::Received(slanted::Chart(c.width, c.height), c.drift);
    const double before = BarDrift(p);
    const picture::SlantEstimate e = picture::Straighten(p);
    ExpectFound(e, c.drift, name);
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

// Steep slants, up to a sound card 2,000 ppm off at 120/576, both sizes, in
// every way the receiver writes its lines into rows (averaged rows, rows
// written twice, pixels written twice): found to the same precision, and
// the bar's lean over the picture's height taken out. At 240 lines per
// minute 1200 rows (3,600 lines at 576) are already a long broadcast.
TEST(Straighten, SteepSlantsInEveryRowGeometryComeOutStraight) {
  struct Case {
    Geometry geometry;
    int width, height;
    double drift;  // pixels per picture row
  };
  const Case cases[] = {
      {Geometry::Lines, 640, 600, 0.5},      {Geometry::Lines, 640, 600, -0.5},
      {Geometry::Lines, 640, 600, 1.5},      {Geometry::Lines, 640, 600, -1.5},
      {Geometry::Lines, 640, 600, 2.8},      {Geometry::Lines, 640, 600, -2.8},
      {Geometry::Lines, 1280, 2400, 0.5},    {Geometry::Lines, 1280, 2400, -1.5},
      {Geometry::Lines, 1280, 2400, 2.8},    {Geometry::Lines, 1280, 2400, -2.8},
      {Geometry::Slow576, 1280, 2400, 2.8},  {Geometry::Slow576, 1280, 2400, -1.5},
      {Geometry::Slow576, 1280, 2400, -3.8}, {Geometry::Slow576, 640, 600, 0.5},
      {Geometry::Slow288, 1280, 2400, -2.8}, {Geometry::Slow288, 1280, 2400, 1.5},
      {Geometry::Slow288, 640, 600, 2.8},    {Geometry::Fast576, 1280, 1200, 2.8},
      {Geometry::Fast576, 1280, 1200, -0.5}, {Geometry::Fast288, 1280, 1200, -2.8},
      {Geometry::Fast288, 1280, 1200, 1.5},  {Geometry::Fast576, 1280, 1200, -1.5},
      {Geometry::Slow576, 1280, 1200, 2.8},
  };
  for (const Case& c : cases) {
    const std::string name = std::string(NameOf(c.geometry)) + " " + std::to_string(c.width) +
                             " x " + std::to_string(c.height) + " drift " + std::to_string(c.drift);
    RgbPicture p = ChartWrittenAs(c.geometry, c.width, c.height, c.drift);
    const double before = BarLean(p);
    const picture::SlantEstimate e = picture::Straighten(p);
    // At 240 lines per minute every pixel is written twice, which holds the
    // edges to pairs of columns.
    const bool fast = c.geometry == Geometry::Fast576 || c.geometry == Geometry::Fast288;
    ExpectFound(e, c.drift, name, fast ? 0.003 : 0.002);
    const double after = BarLean(p);
    // Where the lines are merged, a row continued into the next one meets
    // a later line there (a fraction of a line's drift off each time):
    // what is left grows with the times the bar wraps, under 1 % of the lean.
    const double most = c.geometry == Geometry::Lines ? 1.0 : 0.01 * std::abs(before);
    EXPECT_LT(std::abs(after), most) << name << ": " << before << " -> " << after;
    RecordProperty(name, std::to_string(before) + " -> " + std::to_string(after));
  }
}

// A chart received through noise of up to +/-40 grey levels: its slant,
// gentle or steep, is found as on a clean one, and taking it out of the
// clean chart straightens that (the noise itself would blur the bar's
// measured lean).
TEST(Straighten, NoisyChartsSlantIsFoundAsOnACleanOne) {
  for (double drift : {0.3, 2.8, -3.6}) {
    RgbPicture clean = slanted::Received(slanted::Chart(1280, 1200), drift);
    const std::string name = "noisy, drift " + std::to_string(drift);
    const picture::SlantEstimate e = picture::EstimateSlant(slanted::WithNoise(clean, 40));
    ExpectFound(e, drift, name);
    picture::Shear(clean, e.drift);
    EXPECT_LT(std::abs(BarLean(clean)), 1.0) << name;
  }
}

// Straight charts in every row geometry, and noise written as the receiver
// writes it (at 288 every other noise row twice): nothing to take out.
TEST(Straighten, StraightChartsAndNoiseInEveryRowGeometryAreLeftAlone) {
  for (Geometry geometry : kGeometries) {
    const RgbPicture chart = ChartWrittenAs(geometry, 1280, 1200, 0.0);
    const RgbPicture noise =
        slanted::WrittenAs(geometry, slanted::Noise(1280, slanted::LinesFor(geometry, 1200)), 1200);
    for (const RgbPicture* original : {&chart, &noise}) {
      RgbPicture p = *original;
      const picture::SlantEstimate e = picture::Straighten(p);
      EXPECT_EQ(e.confident, original == &chart) << NameOf(geometry);
      EXPECT_LT(std::abs(e.drift) * p.Height(), 0.5) << NameOf(geometry);
      EXPECT_TRUE(p == *original) << NameOf(geometry);
    }
  }
}

// Beyond the steepest drift searched for, a picture is either straightened
// correctly or left exactly as received: never sheared by a wrong drift.
TEST(Straighten, SlantsBeyondTheBoundAreNeverTakenOutWrongly) {
  for (double drift : {4.5, -5.0, 6.5, -9.0, 14.0}) {
    for (Geometry geometry : {Geometry::Lines, Geometry::Slow288}) {
      const RgbPicture received = ChartWrittenAs(geometry, 1280, 1200, drift);
      RgbPicture p = received;
      const picture::SlantEstimate e = picture::Straighten(p);
      const std::string name = std::string(NameOf(geometry)) + " drift " + std::to_string(drift);
      if (e.confident) {
        EXPECT_NEAR(e.drift, drift, 0.002) << name;
        EXPECT_LT(std::abs(BarLean(p)), 1.0) << name;
      } else {
        EXPECT_TRUE(p == received) << name;
      }
      RecordProperty(name, e.confident ? std::to_string(e.drift) : "left alone");
    }
  }
}
