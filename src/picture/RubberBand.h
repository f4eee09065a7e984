#pragma once
// The points of the rubber-band line drawn while dragging, from the press
// position towards the pointer, one per displayed column.

#include <vector>

#include "picture/PixelGeometry.h"

namespace picture {

inline constexpr int kRubberBandMaxPoints = 6000;

// dx = down.x - p.x and dy = down.y - p.y (single precision), m = dy / dx,
// n = min(|trunc(dx)|, 6000) points; point k is (down.x - k,
// trunc(down.y - k m)) when dx > 0, else (down.x + k, trunc(down.y + k m)).
// A purely vertical drag gives no points.
std::vector<Point> RubberBandPoints(Point down, Point p);

}  // namespace picture
