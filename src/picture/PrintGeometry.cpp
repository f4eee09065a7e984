#include "picture/PrintGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace picture {

namespace {

// Clamps a double to the int range before converting: scales and origins of
// absurd pages must not overflow.
int ToInt(double value) {
  return static_cast<int>(std::clamp(value, -2147483647.0, 2147483647.0));
}

int Intersect(int from, int to, int lowest, int highest, int& length) {
  const int start = std::max(from, lowest);
  const int end = std::min(to, highest);
  length = std::max(0, end - start);
  return start;
}

}  // namespace

int PrintedWindowWidth(const PrintView& view) {
  if (view.clientWidth > 0) return view.clientWidth;
  if (view.zoomx - view.scrollX > 0) return view.zoomx - view.scrollX;
  return std::max(1, view.zoomx);
}

double PrintScale(const PrintView& view, int pageWidth) {
  return static_cast<double>(pageWidth) / PrintedWindowWidth(view);
}

PrintPage LayOutPrintPage(const PrintView& view, int pageWidth, int pageHeight) {
  PrintPage page;
  if (pageWidth <= 0 || pageHeight <= 0) return page;
  const int windowWidth = PrintedWindowWidth(view);
  page.scale = PrintScale(view, pageWidth);
  page.originX = -ToInt(std::trunc(view.scrollX * page.scale));
  page.originY = -ToInt(std::trunc(view.scrollY * page.scale));
  if (view.pictureWidth <= 0 || view.pictureHeight <= 0 || view.zoomx <= 0 || view.zoomy <= 0)
    return page;

  // Every displayed row the page's height reaches, not only the window's.
  const double rowsOnPage = std::ceil(pageHeight / page.scale);
  const int64_t right = static_cast<int64_t>(view.scrollX) + windowWidth;
  const int64_t bottom = static_cast<int64_t>(view.scrollY) + static_cast<int64_t>(rowsOnPage);
  page.shown.x = Intersect(view.scrollX, static_cast<int>(std::min<int64_t>(right, view.zoomx)), 0,
                           view.zoomx, page.shown.width);
  page.shown.y = Intersect(view.scrollY, static_cast<int>(std::min<int64_t>(bottom, view.zoomy)),
                           0, view.zoomy, page.shown.height);
  if (page.shown.Empty()) {
    page.shown = {};
    return page;
  }

  // Whole picture pixels covering the shown part; picture pixel i is
  // displayed over [i * zoom / side, (i + 1) * zoom / side). Integer
  // arithmetic, so that a cut never gains or loses a row by rounding.
  const int64_t W = view.pictureWidth, H = view.pictureHeight;
  const int64_t zx = view.zoomx, zy = view.zoomy;
  const auto floorDiv = [](int64_t a, int64_t b) { return a / b; };
  const auto ceilDiv = [](int64_t a, int64_t b) { return (a + b - 1) / b; };
  const auto roundDiv = [](int64_t a, int64_t b) { return (2 * a + b) / (2 * b); };
  const int64_t x0 = std::min(floorDiv(int64_t{page.shown.x} * W, zx), W - 1);
  const int64_t y0 = std::min(floorDiv(int64_t{page.shown.y} * H, zy), H - 1);
  const int64_t x1 =
      std::clamp(ceilDiv(int64_t{page.shown.x + page.shown.width} * W, zx), x0 + 1, W);
  const int64_t y1 =
      std::clamp(ceilDiv(int64_t{page.shown.y + page.shown.height} * H, zy), y0 + 1, H);
  page.source = {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
                 static_cast<int>(y1 - y0)};

  const int64_t left = roundDiv(x0 * zx, W), top = roundDiv(y0 * zy, H);
  page.placed = {static_cast<int>(left), static_cast<int>(top),
                 static_cast<int>(std::max<int64_t>(1, roundDiv(x1 * zx, W) - left)),
                 static_cast<int>(std::max<int64_t>(1, roundDiv(y1 * zy, H) - top))};
  return page;
}

}  // namespace picture
