// The view's zoom, scroll and drawing arithmetic.

#include "picture/ViewZoom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using picture::DrawPlan;
using picture::Point;
using picture::Rect;
using picture::ScrollSetting;
using picture::Size;
using picture::ViewZoom;

constexpr int W = 1280;
constexpr int H = 2400;
constexpr Size kClient{800, 600};

ViewZoom NaturalView(int width = W, int height = H) {
  ViewZoom v;
  v.Natural(width, height);
  return v;
}

TEST(ViewZoom, ZoomOutShrinksByFourFifthsAndMovesTheScroll) {
  struct Case {
    Point scroll;
    Point want;
  };
  const Case cases[] = {
      {{0, 0}, {0, 0}},
      {{500, 1000}, {300, 725}},  // 400 - 800/8, 800 - 600/8
      {{50, 90}, {0, 0}},         // 40 - 100 and 72 - 75 stop at 0
  };
  for (const Case& c : cases) {
    ViewZoom v = NaturalView();
    ScrollSetting s;
    ASSERT_TRUE(v.ZoomOut(W, H, c.scroll, kClient, &s));
    EXPECT_EQ(v.zoomx, 1024);
    EXPECT_EQ(v.zoomy, 1920);
    EXPECT_EQ(v.zoomfact, 2);
    EXPECT_EQ(v.piwxSize, H);
    EXPECT_EQ(s.virtualSize, (Size{1024, 1920}));
    EXPECT_EQ(s.position, c.want) << c.scroll.x << "," << c.scroll.y;
  }
}

TEST(ViewZoom, OutOnceThenZoomInReturnsToNaturalCentredOnTheClick) {
  ViewZoom v = NaturalView();
  ASSERT_TRUE(v.ZoomOut(W, H, {0, 0}, kClient, nullptr));
  ScrollSetting s;
  // Canvas (512, 960) at 0.8 is picture (640, 1200).
  ASSERT_TRUE(v.ZoomInAt(W, H, {512, 960}, {0, 0}, kClient, &s));
  EXPECT_EQ(v.zoomfact, 1);
  EXPECT_EQ(v.zoomx, W);
  EXPECT_EQ(v.zoomy, H);
  EXPECT_EQ(s.virtualSize, (Size{W, H}));
  EXPECT_EQ(s.position, (Point{640 - 400, 1200 - 300}));
}

// Scrolled to 400 with the pointer 300 below the window's top: canvas row
// 700 of 1920 is picture row 875, centred at 875 - 300. Adding the scroll
// offset a second time would centre row 1375.
TEST(ViewZoom, ZoomInWhenScrolledUsesTheClickedPositionOnce) {
  ViewZoom v = NaturalView();
  ASSERT_TRUE(v.ZoomOut(W, H, {0, 500}, kClient, nullptr));
  ScrollSetting s;
  ASSERT_TRUE(v.ZoomInAt(W, H, {512, 700}, {0, 400}, kClient, &s));
  EXPECT_EQ(s.position, (Point{240, 575}));
}

TEST(ViewZoom, OutTwiceThenInDoublesFromPointSixFourToOnePointTwoEight) {
  ViewZoom v = NaturalView();
  ASSERT_TRUE(v.ZoomOut(W, H, {0, 0}, kClient, nullptr));
  ASSERT_TRUE(v.ZoomOut(W, H, {0, 0}, kClient, nullptr));
  EXPECT_EQ(v.zoomx, 819);  // trunc(1024 / 800 * 640)
  EXPECT_EQ(v.zoomy, 1536);
  EXPECT_EQ(v.zoomfact, 4);
  ScrollSetting s;
  ASSERT_TRUE(v.ZoomInAt(W, H, {100, 50}, {20, 10}, kClient, &s));
  EXPECT_EQ(v.zoomfact, 0);
  EXPECT_EQ(v.zoomx, 1638);
  EXPECT_EQ(v.zoomy, 3072);
  EXPECT_NEAR(static_cast<double>(v.zoomx) / W, 1.28, 0.001);
  // The point at canvas 100 moves to 200; scrolled to 121 it stays under the
  // pointer at window position 80 (+1).
  EXPECT_EQ(s.position, (Point{121, 61}));
  ASSERT_TRUE(v.ZoomInAt(W, H, {100, 50}, {20, 10}, kClient, &s));
  EXPECT_EQ(v.zoomx, 3276);
  EXPECT_EQ(v.zoomy, 6144);
  EXPECT_EQ(v.zoomfact, 0);
}

TEST(ViewZoom, NormalAfterZoomingOutKeepsTheZoomFactor) {
  ViewZoom v = NaturalView();
  ASSERT_TRUE(v.ZoomOut(W, H, {0, 0}, kClient, nullptr));
  const ScrollSetting s = v.Normal(W, H);
  EXPECT_EQ(v.zoomfact, 2);
  EXPECT_EQ(v.zoomx, W);
  EXPECT_EQ(v.zoomy, H);
  EXPECT_EQ(s, (ScrollSetting{{W, H}, {0, 0}}));
}

// Each step used to reach a side of 0 at the 28th zoom-out on 1280 columns
// and overflow the factor at the 31st.
TEST(ViewZoom, ZoomOutNeverReachesZeroNorOverflows) {
  const Size sizes[] = {{1280, 2400}, {32767, 3}, {1, 1}, {2, 32767}};
  for (const Size size : sizes) {
    ViewZoom v = NaturalView(size.width, size.height);
    int steps = 0;
    for (int i = 0; i < 100; ++i) {
      steps += v.ZoomOut(size.width, size.height, {5000, 5000}, kClient, nullptr);
      ASSERT_GE(v.zoomx, 1);
      ASSERT_GE(v.zoomy, 1);
      ASSERT_GT(v.zoomfact, 0);
    }
    EXPECT_LT(steps, 100) << size.width << "x" << size.height;
    // From the smallest display the zoom tool still enlarges.
    EXPECT_TRUE(v.Zoom2x(size.width, size.height, nullptr));
  }
}

TEST(ViewZoom, MagnificationStopsAtSixteenTimes) {
  ViewZoom v = NaturalView();
  int doublings = 0;
  while (v.Zoom2x(W, H, nullptr) && doublings < 10) ++doublings;
  EXPECT_EQ(doublings, 4);
  EXPECT_EQ(v.zoomx, 16 * W);
  EXPECT_EQ(v.zoomy, 16 * H);
  EXPECT_FALSE(v.ZoomInAt(W, H, {5, 5}, {0, 0}, kClient, nullptr));
  EXPECT_EQ(v.zoomx, 16 * W);
}

TEST(ViewZoom, CanvasPositionsMapToPicturePixelsThroughTheZoom) {
  struct Case {
    std::string name;
    int zoomx;
    int zoomy;
    Point canvas;
    Point want;
  };
  const std::vector<Case> cases = {
      {"natural", W, H, {300, 2399}, {300, 2399}},
      {"0.8", 1024, 1920, {240, 960}, {300, 1200}},
      {"0.8 last pixel", 1024, 1920, {1023, 1919}, {1279, 2399}},
      {"x2", 2560, 4800, {601, 1}, {300, 0}},
      {"below the picture", W, H, {10, 2500}, {10, 2500}},
      {"half size", 640, 1200, {320, 1199}, {640, 2398}},
      // Picture column 2 covers displayed 5 and 6, column 3 starts at 7.
      {"x2.5", 3200, 6000, {7, 4}, {3, 1}},
      {"x2.5 inside a pixel", 3200, 6000, {6, 5}, {2, 2}},
  };
  for (const Case& c : cases) {
    ViewZoom v;
    v.zoomx = c.zoomx;
    v.zoomy = c.zoomy;
    EXPECT_EQ(v.CanvasToPicture(c.canvas, W, H), c.want) << c.name;
  }
}

TEST(ViewZoom, ArmingTrimEdgesShowsHalfSize) {
  ViewZoom v = NaturalView();
  EXPECT_EQ(v.ArmTrimEdges(W, H), (ScrollSetting{{640, 1200}, {640, 1200}}));
  ViewZoom tiny = NaturalView(1, 1);
  EXPECT_EQ(tiny.ArmTrimEdges(1, 1), (ScrollSetting{{1, 1}, {1, 1}}));
  ViewZoom odd = NaturalView(5, 3);
  odd.ArmTrimEdges(5, 3);
  EXPECT_EQ(odd.zoomx, 2);
  EXPECT_EQ(odd.zoomy, 1);
}

TEST(ViewZoom, TrimEndShrinksTheDisplayedHeight) {
  ViewZoom v = NaturalView();
  v.TrimmedEnd(1000, H);
  EXPECT_EQ(v.zoomy, 1000);
  ASSERT_TRUE(v.Zoom2x(W, 1000, nullptr));
  v.TrimmedEnd(1, 1000);
  EXPECT_EQ(v.zoomy, 2);
}

TEST(ViewZoom, FitShowsTheWholePictureWithItsProportions) {
  struct Case {
    Size picture;
    Size client;
    Size want;
    int zoomfact;
  };
  const Case cases[] = {
      {{1280, 2400}, {800, 600}, {320, 600}, 0},
      {{2400, 1280}, {800, 600}, {800, 426}, 0},
      {{100, 50}, {800, 600}, {800, 400}, 0},
      {{10, 10}, {800, 600}, {160, 160}, 0},  // 60 times would pass the cap
      {{800, 600}, {800, 600}, {800, 600}, 1},
      {{30000, 2}, {800, 600}, {800, 1}, 0},  // never a side of 0
      {{1280, 2400}, {0, 0}, {1, 1}, 0},
  };
  for (const Case& c : cases) {
    ViewZoom v;
    const ScrollSetting s = v.Fit(c.picture.width, c.picture.height, c.client);
    EXPECT_EQ(s.virtualSize, c.want) << c.picture.width << "x" << c.picture.height;
    EXPECT_EQ(s.position, (Point{0, 0}));
    EXPECT_EQ(v.zoomx, c.want.width);
    EXPECT_EQ(v.zoomfact, c.zoomfact);
  }
}

TEST(ViewZoom, WheelZoomKeepsThePicturePointUnderThePointer) {
  ViewZoom v = NaturalView();
  ScrollSetting s;
  // Pointer at window (400, 300), scrolled to (100, 200): displayed point
  // (500, 500), which becomes (625, 625) at 1.25.
  ASSERT_TRUE(v.ZoomAbout(W, H, {400, 300}, {100, 200}, 1, &s));
  EXPECT_EQ(v.zoomy, 3000);
  EXPECT_EQ(v.zoomx, 1600);
  EXPECT_EQ(s.position, (Point{225, 325}));
  ASSERT_TRUE(v.ZoomAbout(W, H, {400, 300}, s.position, -1, &s));
  EXPECT_EQ(v.zoomx, W);
  EXPECT_EQ(v.zoomy, H);
  EXPECT_EQ(v.zoomfact, 1);
  EXPECT_EQ(s.position, (Point{100, 200}));

  // Over many steps in and out the picture point stays within a pixel.
  Point scroll{100, 200};
  const Point pointer{400, 300};
  for (int notches : {2, 3, -1, 1, -4, -3, 5}) {
    const double ux = (scroll.x + pointer.x) / static_cast<double>(v.zoomx);
    const double uy = (scroll.y + pointer.y) / static_cast<double>(v.zoomy);
    ASSERT_TRUE(v.ZoomAbout(W, H, pointer, scroll, notches, &s));
    scroll = s.position;
    if (scroll.x > 0) {
      EXPECT_NEAR(ux * v.zoomx, scroll.x + pointer.x, 1.0) << notches;
    }
    if (scroll.y > 0) {
      EXPECT_NEAR(uy * v.zoomy, scroll.y + pointer.y, 1.0) << notches;
    }
  }
}

TEST(ViewZoom, WheelZoomStaysWithinItsLimits) {
  ViewZoom v = NaturalView();
  ScrollSetting s;
  ASSERT_TRUE(v.ZoomAbout(W, H, {0, 0}, {0, 0}, 40, &s));
  EXPECT_EQ(v.zoomy, 16 * H);
  EXPECT_LE(v.zoomx, 16 * W);
  EXPECT_FALSE(v.ZoomAbout(W, H, {0, 0}, {0, 0}, 1, &s));
  ASSERT_TRUE(v.ZoomAbout(W, H, {0, 0}, {0, 0}, -200, &s));
  EXPECT_EQ(v.zoomy, 1);
  EXPECT_GE(v.zoomx, 1);
  EXPECT_FALSE(v.ZoomAbout(W, H, {0, 0}, {0, 0}, -1, &s));
  ASSERT_TRUE(v.ZoomAbout(W, H, {0, 0}, {0, 0}, 1, &s));
  EXPECT_EQ(v.zoomy, 2);
}

TEST(ViewZoom, DrawingAtOrBelowNaturalSizeScalesTheWholePicture) {
  ViewZoom v = NaturalView();
  ASSERT_TRUE(v.ZoomOut(W, H, {0, 0}, kClient, nullptr));
  const DrawPlan plan = v.PlanDrawing(W, H, {100, 100}, kClient);
  EXPECT_FALSE(plan.magnified);
  EXPECT_EQ(plan.cut, (Rect{0, 0, W, H}));
  EXPECT_EQ(plan.dest, (Point{0, 0}));
  EXPECT_EQ(plan.destSize, (Size{1024, 1920}));
}

TEST(ViewZoom, MagnifiedDrawingCutsOnlyTheVisiblePartAndNeverAnEmptyOne) {
  struct Case {
    std::string name;
    Size picture;
    int zoomx;
    int zoomy;
    Point scroll;
    Size client;
    Rect cut;
  };
  const std::vector<Case> cases = {
      {"x2 scrolled", {W, H}, 2 * W, 2 * H, {100, 200}, kClient, {50, 100, 400, 300}},
      {"x2 odd scroll", {W, H}, 2 * W, 2 * H, {101, 201}, kClient, {50, 100, 401, 301}},
      {"x16 of one pixel", {1, 1}, 16, 16, {0, 0}, kClient, {0, 0, 1, 1}},
      {"scrolled past the end", {W, H}, 2 * W, 2 * H, {90000, 90000}, kClient, {W - 1, H - 1, 1, 1}},
      {"tiny window", {W, H}, 16 * W, 16 * H, {16 * 640 + 3, 0}, {1, 1}, {640, 0, 1, 1}},
      {"short wide picture", {W, 50}, 16 * W, 16 * 50, {0, 0}, kClient, {0, 0, 50, 38}},
      {"odd factor", {3, 5}, 7, 11, {2, 3}, {4, 4}, {0, 1, 3, 3}},
  };
  for (const Case& c : cases) {
    ViewZoom v;
    v.zoomx = c.zoomx;
    v.zoomy = c.zoomy;
    const DrawPlan plan = v.PlanDrawing(c.picture.width, c.picture.height, c.scroll, c.client);
    EXPECT_TRUE(plan.magnified) << c.name;
    EXPECT_EQ(plan.cut, c.cut) << c.name;
    EXPECT_FALSE(plan.cut.Empty()) << c.name;
    EXPECT_GE(plan.destSize.width, 1) << c.name;
    EXPECT_GE(plan.destSize.height, 1) << c.name;
    // The drawn part starts at or before the window and reaches its end (or
    // the picture's).
    if (c.scroll.x < c.zoomx) {
      EXPECT_LE(plan.dest.x, c.scroll.x) << c.name;
      EXPECT_GE(plan.dest.x + plan.destSize.width, std::min(c.scroll.x + c.client.width, c.zoomx)) << c.name;
    }
    if (c.scroll.y < c.zoomy) {
      EXPECT_LE(plan.dest.y, c.scroll.y) << c.name;
      EXPECT_GE(plan.dest.y + plan.destSize.height, std::min(c.scroll.y + c.client.height, c.zoomy)) << c.name;
    }
  }
}

}  // namespace
