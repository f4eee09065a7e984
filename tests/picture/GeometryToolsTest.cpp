// Turns, trims, break repair, justification and the rubber-band line.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PictureTestPictures.h"
#include "picture/BreakRepair.h"
#include "picture/Justify.h"
#include "picture/PictureDocument.h"
#include "picture/RubberBand.h"
#include "picture/Trims.h"
#include "picture/Turns.h"
#include "picture/ViewZoom.h"

namespace {

using picture::JustifyResult;
using picture::Point;
using picture::PictureDocument;
using picture::Rect;
using picture::Rgb;
using picture::RgbPicture;
using picture_test::GreyPicture;
using picture_test::PatternPicture;

struct TurnSize {
  int width;
  int height;
};
// Width and height differ in every entry but the single pixel, so a turn that mixes up the two
// dimensions shows in the sizes or the pixels.
const TurnSize kTurnSizes[] = {{1280, 2400}, {1, 1}, {1, 5}, {5, 1}, {3, 7}, {33, 65}, {64, 32}};

// Checks each source pixel against its new place in the three results. In the 3x7 picture the
// pixel (0, 0) must be at (6, 0) after the right turn, at (0, 2) after the left turn and at (2, 6)
// after the half turn.
TEST(Turns, QuarterAndHalfTurnsPutEveryPixelInItsPlace) {
  for (const TurnSize s : kTurnSizes) {
    const RgbPicture p = PatternPicture(s.width, s.height);
    const RgbPicture right = picture::TurnedRight(p);
    const RgbPicture left = picture::TurnedLeft(p);
    // HalfTurn works in place, while the quarter turns return a new picture, so it gets a copy and
    // p stays the reference.
    RgbPicture half = p;
    picture::HalfTurn(half);
    const std::string size = std::to_string(s.width) + "x" + std::to_string(s.height);
    ASSERT_EQ(right.Width(), s.height) << size;
    ASSERT_EQ(right.Height(), s.width) << size;
    ASSERT_EQ(left.Width(), s.height) << size;
    ASSERT_EQ(left.Height(), s.width) << size;
    ASSERT_EQ(half.Width(), s.width) << size;
    int wrong = 0;
    for (int y = 0; y < s.height; ++y) {
      for (int x = 0; x < s.width; ++x) {
        const Rgb c = p.At(x, y);
        // Clockwise the left column becomes the top row; counter-clockwise
        // the top row becomes the left column.
        wrong += right.At(s.height - 1 - y, x) != c;
        wrong += left.At(y, s.width - 1 - x) != c;
        wrong += half.At(s.width - 1 - x, s.height - 1 - y) != c;
      }
    }
    EXPECT_EQ(wrong, 0) << size;
  }
}

// Turns the red bytes as a plane of their own and compares them with the red bytes of the turned
// picture, so the plane functions are held to the picture functions.
TEST(Turns, GreyPlanesTurnLikeThePicture) {
  for (const TurnSize s : kTurnSizes) {
    const RgbPicture p = PatternPicture(s.width, s.height);
    std::vector<uint8_t> reds(p.PixelCount());
    for (std::size_t i = 0; i < reds.size(); ++i) reds[i] = p.Bytes()[i * 3];
    // A quarter turn keeps the number of pixels, so one buffer of this size takes both results one
    // after the other.
    std::vector<uint8_t> turned(reds.size());
    const auto redsOf = [](const RgbPicture& q) {
      std::vector<uint8_t> r(q.PixelCount());
      for (std::size_t i = 0; i < r.size(); ++i) r[i] = q.Bytes()[i * 3];
      return r;
    };
    picture::TurnPlaneRight(reds.data(), s.width, s.height, 1, turned.data());
    EXPECT_EQ(turned, redsOf(picture::TurnedRight(p)));
    picture::TurnPlaneLeft(reds.data(), s.width, s.height, 1, turned.data());
    EXPECT_EQ(turned, redsOf(picture::TurnedLeft(p)));
    RgbPicture half = p;
    picture::HalfTurn(half);
    std::vector<uint8_t> halfReds = reds;
    picture::HalfTurnPlane(halfReds.data(), s.width, s.height, 1);
    EXPECT_EQ(halfReds, redsOf(half));
  }
}

TEST(Turns, DocumentTurnOfAFullChartGivesTheTurnedSizeAndUndoes) {
  PictureDocument doc;
  const RgbPicture chart = PatternPicture(1280, 2400);
  doc.Open(chart);
  ASSERT_TRUE(doc.TurnRight());
  EXPECT_EQ(doc.Width(), 2400);
  EXPECT_EQ(doc.Height(), 1280);
  EXPECT_EQ(doc.Picture(), picture::TurnedRight(chart));
  picture::ViewZoom view;
  view.Natural(1280, 2400);
  const picture::ScrollSetting s = view.Turned(doc.Width(), doc.Height());
  EXPECT_EQ(s.virtualSize, (picture::Size{2400, 1280}));
  EXPECT_EQ(s.position, (Point{0, 0}));
  ASSERT_TRUE(doc.RestoreBuffer());
  EXPECT_EQ(doc.Picture(), chart);
}

// A turn that would give the same picture returns false and must leave no undo behind.
TEST(Turns, TurningAOnePixelPictureChangesNothing) {
  PictureDocument doc;
  doc.Open(GreyPicture(1, 1, [](int, int) { return 7; }));
  ASSERT_TRUE(doc.RestoreBuffer());  // the undo from opening is used up
  EXPECT_FALSE(doc.TurnRight());
  EXPECT_FALSE(doc.TurnLeft());
  EXPECT_FALSE(doc.HalfTurn());
  EXPECT_FALSE(doc.BufferSaved());
}

// Pixel i of a 100-wide picture carries i in its red and green bytes.
RgbPicture IndexedPicture(int width, int height) {
  RgbPicture p(width, height);
  for (int i = 0; i < width * height; ++i) {
    // The low byte of i goes to red and the high byte to green, so pixel 300 is {44, 1, 7}.
    // Colours stay distinct for up to 65536 pixels, which lets a moved pixel tell where it came
    // from.
    p.Set(i % width, i / width, {static_cast<uint8_t>(i & 255), static_cast<uint8_t>(i >> 8), 7});
  }
  return p;
}

Rgb PixelAt(const RgbPicture& p, int i) { return p.At(i % p.Width(), i / p.Width()); }

// Both drags move pixels 10 places along the running index, across row ends. Pixel 10 takes the
// colour of pixel 0 and pixel 100 that of pixel 90 in the row above. In the first case pixel 470
// takes that of 460, while 471 keeps its own. Pixels 0 to 9 stay as they are.
TEST(BreakRepair, TheWorkedExamples) {
  struct Case {
    Point down;
    Point up;
    int firstMoved;
    int lastMoved;
    bool armsLeftMargin;
  };
  const Case cases[] = {
      {{20, 5}, {30, 5}, 10, 470, false},  // rightwards: s = 10, D = 470
      {{30, 5}, {20, 5}, 10, 480, true},   // leftwards: still 10 places later, D = 480
  };
  const RgbPicture before = IndexedPicture(100, 10);
  for (const Case& c : cases) {
    PictureDocument doc;
    doc.Open(before);
    const auto outcome = doc.FixBreak(c.down, c.up);
    EXPECT_TRUE(outcome.changed);
    EXPECT_TRUE(outcome.plan.acts);
    EXPECT_EQ(outcome.plan.armLeftMargin, c.armsLeftMargin);
    int wrong = 0;
    for (int i = 0; i < 1000; ++i) {
      const bool moved = i >= c.firstMoved && i <= c.lastMoved;
      wrong += PixelAt(doc.Picture(), i) != PixelAt(before, moved ? i - 10 : i);
    }
    EXPECT_EQ(wrong, 0) << c.down.x << "->" << c.up.x;
    // The grey map moved with the pixels.
    for (int i = 0; i < 1000; ++i) {
      // The map is expected to equal the red byte, not a mix of the channels: pixel 600, which
      // neither drag moves, is {88, 2, 7} and its grey is 88.
      ASSERT_EQ(doc.GreyMap()[i], PixelAt(doc.Picture(), i).red) << i;
    }
  }
}

// The press has to be judged by column and row, not by running index. In this 100x10 picture (100,
// 5) would give index 600 and (-1, 5) index 499, and both are real pixels.
TEST(BreakRepair, APressOutsideThePictureDoesNothing) {
  const RgbPicture before = IndexedPicture(100, 10);
  const Point presses[] = {{20, 10}, {20, 500}, {100, 5}, {-1, 5}, {20, -3}};
  for (const Point down : presses) {
    PictureDocument doc;
    doc.Open(before);
    // A right turn followed by a left turn brings the picture back but leaves the right-turned
    // one, 10 pixels wide, in the undo buffer. That width tells below whether a refused repair has
    // overwritten it.
    ASSERT_TRUE(doc.TurnRight() && doc.TurnLeft());
    const auto outcome = doc.FixBreak(down, {down.x + 10, down.y});
    EXPECT_FALSE(outcome.plan.acts) << down.x << "," << down.y;
    EXPECT_FALSE(outcome.changed);
    EXPECT_FALSE(outcome.plan.armLeftMargin);
    EXPECT_EQ(doc.Picture(), before);
    ASSERT_TRUE(doc.RestoreBuffer());  // the undo of the turn is still there
    EXPECT_EQ(doc.Picture().Width(), 10);
  }
}

TEST(BreakRepair, TheIndexStaysInsideThePicture) {
  // A release far left of the picture would put D past the last pixel.
  const picture::BreakRepairPlan plan = picture::PlanBreakRepair({20, 5}, {-5000, 5}, 100, 10);
  ASSERT_TRUE(plan.acts);
  // The shift is the distance dragged, 20 + 5000, and is not cut to the picture, while last is
  // held at 100 * 10 - 1.
  EXPECT_EQ(plan.shift, 5020);
  EXPECT_EQ(plan.last, 999);
  // Shift larger than the picture: nothing can move.
  RgbPicture p = IndexedPicture(100, 10);
  EXPECT_FALSE(picture::BreakRepairWouldChange(p.Bytes(), 3, plan));
  picture::ApplyBreakRepair(p.Bytes(), 3, plan);
  EXPECT_EQ(p, IndexedPicture(100, 10));

  // The drag is 99 + 900 = 999 places, the largest shift that still moves something here: pixel
  // 999 takes the colour of pixel 0, and no other pixel has a source.
  const picture::BreakRepairPlan wide = picture::PlanBreakRepair({99, 9}, {-900, 9}, 100, 10);
  EXPECT_EQ(wide.last, 999);
  EXPECT_EQ(wide.shift, 999);
  picture::ApplyBreakRepair(p.Bytes(), 3, wide);
  EXPECT_EQ(PixelAt(p, 999), PixelAt(IndexedPicture(100, 10), 0));
}

// Each row is rotated within itself, so the columns cut off on the left come back on the right.
// Column c shows the old column (c + 300) % 1280, and 980 + 300 = 1280 wraps to the old column 0.
TEST(Justify, ColumnThreeHundredBecomesTheLeftEdgeInEveryRow) {
  const RgbPicture before = PatternPicture(1280, 9);
  PictureDocument doc;
  doc.Open(before);
  ASSERT_EQ(doc.Justify(300), JustifyResult::kShifted);
  int wrong = 0;
  for (int y = 0; y < 9; ++y) {
    EXPECT_EQ(doc.Picture().At(0, y), before.At(300, y)) << y;
    EXPECT_EQ(doc.Picture().At(980, y), before.At(0, y)) << y;
    for (int c = 0; c < 1280; ++c) wrong += doc.Picture().At(c, y) != before.At((c + 300) % 1280, y);
  }
  EXPECT_EQ(wrong, 0);
}

// Widths up to 1800 are accepted, and there columns 1 to width - 1 shift. Width 2400 with column 0
// counts as too wide, not as unchanged, so the width is judged before the column.
TEST(Justify, WidthAndColumnLimits) {
  struct Case {
    int width;
    int x;
    JustifyResult want;
  };
  const Case cases[] = {
      {1801, 300, JustifyResult::kTooWide}, {2400, 0, JustifyResult::kTooWide},
      {1800, 300, JustifyResult::kShifted}, {1800, 1799, JustifyResult::kShifted},
      {1800, 1800, JustifyResult::kUnchanged}, {1800, 5000, JustifyResult::kUnchanged},
      {1280, 0, JustifyResult::kUnchanged}, {1, 0, JustifyResult::kUnchanged},
      {2, 1, JustifyResult::kShifted},
  };
  for (const Case& c : cases) {
    const RgbPicture before = PatternPicture(c.width, 3);
    PictureDocument doc;
    doc.Open(before);
    // The half turn puts a known picture into the undo buffer, so the refused cases can show that
    // they did not replace it.
    ASSERT_TRUE(doc.HalfTurn());
    const RgbPicture turned = doc.Picture();
    EXPECT_EQ(doc.Justify(c.x), c.want) << c.width << " at " << c.x;
    if (c.want != JustifyResult::kShifted) {
      EXPECT_EQ(doc.Picture(), turned);
      ASSERT_TRUE(doc.RestoreBuffer());
      EXPECT_EQ(doc.Picture(), before);  // the half turn's undo survived
    } else {
      EXPECT_EQ(doc.Picture().At(0, 1), turned.At(c.x, 1));
    }
  }
}

TEST(Justify, PicturesThatLookTheSameAfterwardsAreLeftAlone) {
  // Every row repeats with period 3; the picture reads the same backwards.
  const RgbPicture periodic = GreyPicture(9, 4, [](int x, int) { return x % 3 == 0 ? 200 : 10; });
  const RgbPicture symmetric = GreyPicture(5, 3, [](int x, int y) { return (x - 2) * (x - 2) + (y - 1) * (y - 1); });
  PictureDocument doc;
  doc.Open(periodic);
  ASSERT_TRUE(doc.RestoreBuffer());
  EXPECT_EQ(doc.Justify(3), JustifyResult::kUnchanged);
  EXPECT_EQ(doc.Justify(1), JustifyResult::kShifted);
  // Shifts of 1 and then 8 add up to the full row of 9, so the picture is periodic again although
  // both calls changed it.
  EXPECT_EQ(doc.Justify(8), JustifyResult::kShifted);
  EXPECT_EQ(doc.Picture(), periodic);
  doc.Open(symmetric);
  ASSERT_TRUE(doc.RestoreBuffer());
  EXPECT_FALSE(doc.HalfTurn());
  EXPECT_FALSE(doc.BufferSaved());
}

// A click on a picture shown at 0.8 or x2 justifies at the picture column
// under the pointer, not at the displayed column.
TEST(Justify, ZoomedClickMapsThroughTheZoom) {
  picture::ViewZoom view;
  view.Natural(1280, 2400);
  ASSERT_TRUE(view.ZoomOut(1280, 2400, {0, 0}, {800, 600}, nullptr));
  EXPECT_EQ(view.CanvasToPicture({240, 7}, 1280, 2400).x, 300);
  view.Natural(1280, 2400);
  ASSERT_TRUE(view.Zoom2x(1280, 2400, nullptr));
  // 601 / 2 = 300.5 loses its fraction, so the second displayed half of a doubled pixel still maps
  // to its own column.
  EXPECT_EQ(view.CanvasToPicture({601, 7}, 1280, 2400).x, 300);
}

TEST(Trims, RectanglesAreClippedAndEmptyOnesRefused) {
  struct Case {
    std::string name;
    Rect asked;
    Rect kept;  // empty: refused
  };
  const std::vector<Case> cases = {
      {"inside", {10, 5, 20, 30}, {10, 5, 20, 30}},
      {"over the top-left corner", {-5, -5, 20, 20}, {0, 0, 15, 15}},
      {"over the bottom-right corner", {40, 30, 100, 100}, {40, 30, 10, 10}},
      {"one pixel", {49, 39, 1, 1}, {49, 39, 1, 1}},
      {"a click without a drag", {12, 12, 0, 0}, {}},
      {"no height", {12, 12, 9, 0}, {}},
      {"right of the picture", {50, 0, 10, 10}, {}},
      {"below the picture", {0, 40, 10, 10}, {}},
  };
  const RgbPicture before = PatternPicture(50, 40);
  for (const Case& c : cases) {
    // Clipping cuts the rectangle and does not move it: {-5, -5, 20, 20} ends at 15, so 15x15
    // remains, and {40, 30, 100, 100} keeps 50 - 40 by 40 - 30.
    EXPECT_EQ(picture::ClipToPicture(c.asked, 50, 40), c.kept) << c.name;
    PictureDocument doc;
    doc.Open(before);
    // Two half turns restore the picture and leave an undo in the buffer, which a refused trim
    // must neither use up nor clear.
    ASSERT_TRUE(doc.HalfTurn() && doc.HalfTurn());
    const bool trimmed = doc.TrimTo(c.asked);
    EXPECT_EQ(trimmed, !c.kept.Empty()) << c.name;
    if (!trimmed) {
      EXPECT_EQ(doc.Picture(), before) << c.name;
      ASSERT_TRUE(doc.RestoreBuffer());  // the earlier undo is still there
      EXPECT_EQ(doc.Width(), 50);
      continue;
    }
    ASSERT_EQ(doc.Width(), c.kept.width) << c.name;
    ASSERT_EQ(doc.Height(), c.kept.height) << c.name;
    for (int y = 0; y < c.kept.height; ++y) {
      for (int x = 0; x < c.kept.width; ++x) {
        ASSERT_EQ(doc.Picture().At(x, y), before.At(c.kept.x + x, c.kept.y + y)) << c.name;
        ASSERT_EQ(doc.GreyMap()[y * c.kept.width + x], before.At(c.kept.x + x, c.kept.y + y).red);
      }
    }
    ASSERT_TRUE(doc.RestoreBuffer());
    EXPECT_EQ(doc.Picture(), before) << c.name;
  }
}

// Of a picture 40 rows high, 1 to 39 rows can be kept. Zero, negative counts and counts of 40 or
// more return false and leave the height alone.
TEST(Trims, TrimEndKeepsTheTopRows) {
  struct Case {
    int rows;
    bool trims;
  };
  const Case cases[] = {{0, false}, {-4, false}, {1, true}, {17, true}, {39, true}, {40, false}, {900, false}};
  const RgbPicture before = PatternPicture(11, 40);
  for (const Case& c : cases) {
    PictureDocument doc;
    doc.Open(before);
    EXPECT_EQ(doc.TrimEnd(c.rows), c.trims) << c.rows;
    EXPECT_EQ(doc.Height(), c.trims ? c.rows : 40) << c.rows;
    EXPECT_EQ(doc.Width(), 11);
    if (c.trims) {
      EXPECT_EQ(doc.Picture().At(10, c.rows - 1), before.At(10, c.rows - 1));
    }
  }
}

// The corners may come in either order, and their distance doubles with them. (600, 1100) to (700,
// 1300) covers 200x400 from (1200, 2200), of which 80x200 lies inside the picture. (30, -8) to
// (-2, 10) counts as 0 to 30 by 0 to 10, giving 60x20.
TEST(Trims, TrimEdgesRectangleDoublesTheHalfSizeDisplay) {
  struct Case {
    Point down;
    Point up;
    Rect want;
  };
  const Case cases[] = {
      {{10, 20}, {110, 70}, {20, 40, 200, 100}},
      {{110, 70}, {10, 20}, {20, 40, 200, 100}},   // dragged up-left
      {{600, 1100}, {700, 1300}, {1200, 2200, 80, 200}},  // clipped at 1280 x 2400
      {{30, 30}, {30, 30}, {}},                    // a click without a drag
      {{30, -8}, {-2, 10}, {0, 0, 60, 20}},         // positions below 0 count as 0
      {{700, 10}, {900, 50}, {}},                  // right of the picture
  };
  for (const Case& c : cases) {
    EXPECT_EQ(picture::TrimEdgesRect(c.down, c.up, 1280, 2400), c.want)
        << c.down.x << "," << c.down.y << " " << c.up.x << "," << c.up.y;
  }
}

// The line has one point per column from the press up to, but not including, the pointer's column,
// with y cut to an integer. A steep drag therefore leaves gaps: (0, 0) to (3, 7) gives three
// points, at y 0, 2 and 4. A vertical drag crosses no columns and gives none.
TEST(RubberBand, LinePointsFollowThePressTowardsThePointer) {
  struct Case {
    Point down;
    Point p;
    std::vector<Point> want;
  };
  const std::vector<Case> cases = {
      {{10, 10}, {14, 14}, {{10, 10}, {11, 11}, {12, 12}, {13, 13}}},
      // dx = 10 > 0, m = -0.5: (20 - k, trunc(10 + 0.5 k)).
      {{20, 10}, {10, 15}, {{20, 10}, {19, 10}, {18, 11}, {17, 11}, {16, 12}, {15, 12}, {14, 13}, {13, 13}, {12, 14}, {11, 14}}},
      // dx = -3, m = -7 / -3 = 2.333..: (k, trunc(2.333 k)).
      {{0, 0}, {3, 7}, {{0, 0}, {1, 2}, {2, 4}}},
      {{5, 5}, {5, 90}, {}},  // vertical: no line
      {{5, 5}, {5, 5}, {}},
  };
  for (const Case& c : cases) {
    const std::vector<Point> got = picture::RubberBandPoints(c.down, c.p);
    ASSERT_EQ(got.size(), c.want.size()) << c.down.x << "," << c.down.y;
    for (std::size_t k = 0; k < got.size(); ++k) EXPECT_EQ(got[k], c.want[k]) << k;
  }
  // A drag across 20000 columns stops at 6000 points, in either direction.
  EXPECT_EQ(picture::RubberBandPoints({0, 0}, {20000, 3}).size(), 6000u);
  EXPECT_EQ(picture::RubberBandPoints({20000, 0}, {0, 3}).size(), 6000u);
}

}  // namespace
