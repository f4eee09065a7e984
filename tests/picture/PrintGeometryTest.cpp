// The one printed page: scale, device origin and the part of the picture that
// lands on it, for windows scrolled, zoomed out, magnified and without width.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "picture/PrintGeometry.h"

namespace picture {

// Found by the test framework next to the type, to name rectangles in failures.
static void PrintTo(const Rect& r, std::ostream* out) {
  *out << "(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
}

namespace {

// A 1280 x 2400 chart, the usual received size.
PrintView Chart(int zoomx, int zoomy, int sx, int sy, int cw, int ch) {
  return {1280, 2400, zoomx, zoomy, sx, sy, cw, ch};
}

struct LayoutCase {
  std::string name;
  PrintView view;
  int pageWidth;
  int pageHeight;
  double scale;
  int originX;
  int originY;
  Rect shown;
  Rect source;
  Rect placed;
};

TEST(PrintGeometry, PageLayouts) {
  const std::vector<LayoutCase> cases = {
      // Prints from the window's top row, not from the picture's.
      {"natural size scrolled to the middle", Chart(1280, 2400, 0, 1000, 800, 600), 4800, 6000, 6,
       0, -6000, {0, 1000, 800, 1000}, {0, 1000, 800, 1000}, {0, 1000, 800, 1000}},
      // The smaller picture enlarged to the page width, the whole picture cut.
      {"zoomed out once", Chart(1024, 1920, 0, 0, 1200, 700), 2400, 3000, 2, 0, 0,
       {0, 0, 1024, 1500}, {0, 0, 1280, 1875}, {0, 0, 1024, 1500}},
      // 100 / 0.8 = 125, 401 / 0.8 = 501.25 -> 501, 601 / 0.8 = 751.25 -> 752;
      // back: 501 x 0.8 = 400.8 -> 401, 752 x 0.8 = 601.6 -> 602.
      {"zoomed out and scrolled", Chart(1024, 1920, 100, 401, 400, 300), 2000, 1000, 5, -500,
       -2005, {100, 401, 400, 200}, {125, 501, 500, 251}, {100, 401, 400, 201}},
      // Twice magnified: the page's 9000 units are 1500 displayed rows, far
      // more than the window's 600.
      {"magnified fills the page", Chart(2560, 4800, 200, 400, 800, 600), 4800, 9000, 6, -1200,
       -2400, {200, 400, 800, 1500}, {100, 200, 400, 750}, {200, 400, 800, 1500}},
      {"magnified at the picture's end", Chart(2560, 4800, 2000, 4500, 800, 600), 4800, 6000, 6,
       -12000, -27000, {2000, 4500, 560, 300}, {1000, 2250, 280, 150}, {2000, 4500, 560, 300}},
      // No width: the displayed picture right of the scroll position, 1000.
      {"window without width", Chart(1280, 2400, 280, 0, 0, 0), 4000, 5000, 4, -1120, 0,
       {280, 0, 1000, 1250}, {280, 0, 1000, 1250}, {280, 0, 1000, 1250}},
      {"window without width scrolled past the picture", Chart(1280, 2400, 1500, 0, 0, 0), 2560,
       100, 2, -3000, 0, {}, {}, {}},
      // 4800 / 700 = 6.857...: 3 x s = 20.57 -> 20, 5 x s = 34.29 -> 34.
      {"fractional scale truncates the origin", Chart(1280, 2400, 3, 5, 700, 500), 4800, 700,
       4800.0 / 700, -20, -34, {3, 5, 700, 103}, {3, 5, 700, 103}, {3, 5, 700, 103}},
      {"window wider than the picture", {500, 400, 500, 400, 0, 0, 1000, 800}, 2000, 3000, 2, 0,
       0, {0, 0, 500, 400}, {0, 0, 500, 400}, {0, 0, 500, 400}},
      {"one pixel", {1, 1, 1, 1, 0, 0, 10, 10}, 100, 100, 10, 0, 0, {0, 0, 1, 1}, {0, 0, 1, 1},
       {0, 0, 1, 1}},
      // Three picture pixels over five displayed: each cut is whole pixels.
      {"odd zoom", {3, 3, 5, 5, 2, 2, 2, 2}, 20, 20, 10, -20, -20, {2, 2, 2, 2}, {1, 1, 2, 2},
       {2, 2, 3, 3}},
      {"page without height", Chart(1280, 2400, 0, 0, 800, 600), 4800, 0, 1, 0, 0, {}, {}, {}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    const PrintPage page = LayOutPrintPage(c.view, c.pageWidth, c.pageHeight);
    EXPECT_DOUBLE_EQ(page.scale, c.scale);
    EXPECT_EQ(page.originX, c.originX);
    EXPECT_EQ(page.originY, c.originY);
    EXPECT_EQ(page.shown, c.shown);
    EXPECT_EQ(page.source, c.source);
    EXPECT_EQ(page.placed, c.placed);
    EXPECT_EQ(page.Empty(), c.source.Empty());
  }
}

TEST(PrintGeometry, ScaleIsPageWidthOverWindowWidth) {
  struct Case {
    PrintView view;
    int pageWidth;
    double scale;
  };
  const std::vector<Case> cases = {
      {Chart(1280, 2400, 0, 0, 800, 600), 4800, 6},
      {Chart(1280, 2400, 0, 0, 1600, 600), 4800, 3},
      {Chart(1280, 2400, 0, 0, 3, 600), 4, 4.0 / 3},
      // Without a window width: the displayed width right of the scroll offset.
      {Chart(1280, 2400, 0, 0, 0, 0), 2560, 2},
      {Chart(1280, 2400, 640, 0, 0, 0), 2560, 4},
      // Nothing displayed right of it either: the displayed width.
      {Chart(1280, 2400, 1280, 0, 0, 0), 2560, 2},
      // Nothing displayed at all: one pixel, never a division by zero.
      {{0, 0, 0, 0, 0, 0, 0, 0}, 300, 300},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(PrintScale(c.view, c.pageWidth), c.scale);
}

// Whatever the zoom and scroll position, the cut covers every displayed pixel
// the page shows, stays inside the picture and is drawn where it belongs.
TEST(PrintGeometry, CutCoversTheShownPartAtEveryZoom) {
  const int width = 1279, height = 2401;  // odd sides catch rounding
  for (int zoomx : {1, 2, 255, 1023, 1279, 2558, 40930}) {
    const int zoomy = static_cast<int>(static_cast<long long>(zoomx) * height / width) + 1;
    for (int scroll : {0, 1, 7, 999, 40000}) {
      SCOPED_TRACE("zoom " + std::to_string(zoomx) + " scroll " + std::to_string(scroll));
      const PrintPage page =
          LayOutPrintPage({width, height, zoomx, zoomy, scroll, scroll, 777, 555}, 4961, 7016);
      if (scroll >= zoomx || scroll >= zoomy) {
        EXPECT_TRUE(page.Empty());
        continue;
      }
      ASSERT_FALSE(page.Empty());
      EXPECT_GE(page.source.x, 0);
      EXPECT_GE(page.source.y, 0);
      EXPECT_LE(page.source.x + page.source.width, width);
      EXPECT_LE(page.source.y + page.source.height, height);
      EXPECT_LE(page.placed.x, page.shown.x);
      EXPECT_LE(page.placed.y, page.shown.y);
      EXPECT_GE(page.placed.x + page.placed.width, page.shown.x + page.shown.width);
      EXPECT_GE(page.placed.y + page.placed.height, page.shown.y + page.shown.height);
      // The page's height in displayed rows, unless the picture ends first.
      const int rows = static_cast<int>(std::ceil(7016 / page.scale));
      EXPECT_EQ(page.shown.height, std::min(rows, zoomy - scroll));
    }
  }
}

}  // namespace
}  // namespace picture
