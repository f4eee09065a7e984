/*
 * Works out each point directly from the press position and the slope, so rounding does not build
 * up along the line.
 */
#include "picture/RubberBand.h"

#include <cmath>
#include <cstdlib>

namespace picture {
namespace {

// A steep line's far points lie far off the window; keep them representable.
int ToInt(float v) {
  if (v >= 2.0e9f) return 2000000000;
  if (v <= -2.0e9f) return -2000000000;
  return static_cast<int>(v);
}

}  // namespace

std::vector<Point> RubberBandPoints(Point down, Point p) {
  const float dx = static_cast<float>(down.x - p.x);
  const float dy = static_cast<float>(down.y - p.y);
  long long n = std::llabs(static_cast<long long>(std::trunc(dx)));
  if (n > kRubberBandMaxPoints) n = kRubberBandMaxPoints;
  std::vector<Point> points;
  // Returning here also keeps a zero dx out of the division below.
  if (n == 0) return points;
  const float m = dy / dx;
  const float y0 = static_cast<float>(down.y);
  points.reserve(static_cast<std::size_t>(n));
  for (int k = 0; k < n; ++k) {
    const float kf = static_cast<float>(k);
    if (dx > 0) {
      // Pressed at (10, 20) with the pointer at (7, 26), m is -2 and the points are (10, 20), (9,
      // 22) and (8, 24), stopping one column short of the pointer.
      points.push_back({down.x - k, ToInt(y0 - kf * m)});
    } else {
      points.push_back({down.x + k, ToInt(y0 + kf * m)});
    }
  }
  return points;
}

}  // namespace picture
