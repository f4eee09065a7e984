#include "picture/ViewZoom.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "picture/Trims.h"

namespace picture {
namespace {

// One zoom-out step, in single precision as the receiver always computed it.
int ShrinkStep(int v) {
  const float q = static_cast<float>(v) / 800.0f;
  return static_cast<int>(q * 640.0f);
}

long long FloorDiv(long long a, long long b) {
  long long q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

long long CeilDiv(long long a, long long b) { return -FloorDiv(-a, b); }

// zoomfact only ever means "natural" (1), "one step out" (2) or anything
// else; doubling stops well before it would overflow.
constexpr int kZoomFactLimit = 1 << 29;

}  // namespace

ScrollSetting ViewZoom::Natural(int width, int height) {
  zoomfact = 1;
  return Normal(width, height);
}

ScrollSetting ViewZoom::Normal(int width, int height) {
  zoomx = std::max(1, width);
  zoomy = std::max(1, height);
  piwxSize = height;
  return {{zoomx, zoomy}, {0, 0}};
}

bool ViewZoom::ZoomOut(int width, int height, Point scroll, Size client, ScrollSetting* out) {
  (void)width;
  if (zoomx <= 1 || zoomy <= 1) return false;
  if (zoomfact < kZoomFactLimit) zoomfact *= 2;
  zoomx = std::max(1, ShrinkStep(zoomx));
  zoomy = std::max(1, ShrinkStep(zoomy));
  piwxSize = height;
  Point s = scroll;
  if (s.x > 0) s.x = ShrinkStep(s.x);
  if (s.y > 0) s.y = ShrinkStep(s.y);
  s.x = std::max(0, s.x - client.width / 8);
  s.y = std::max(0, s.y - client.height / 8);
  if (out) *out = {{zoomx, zoomy}, s};
  return true;
}

bool ViewZoom::Zoom2x(int width, int height, ScrollSetting* out) {
  if (zoomfact == 2) {
    zoomfact = 1;
    zoomx = std::max(1, width);
    zoomy = std::max(1, height);
    piwxSize = height;
    if (out) *out = {{zoomx, zoomy}, {0, 0}};
    return true;
  }
  const long long nx = 2LL * zoomx;
  const long long ny = 2LL * zoomy;
  if (nx > static_cast<long long>(kMaxMagnification) * std::max(1, width) ||
      ny > static_cast<long long>(kMaxMagnification) * std::max(1, height)) {
    return false;
  }
  zoomfact = 0;
  zoomx = static_cast<int>(nx);
  zoomy = static_cast<int>(ny);
  piwxSize = height;
  if (out) *out = {{zoomx, zoomy}, {zoomx, zoomy}};
  return true;
}

bool ViewZoom::ZoomInAt(int width, int height, Point canvas, Point scroll, Size client,
                        ScrollSetting* out) {
  // The clicked position already includes the scroll offset: it is used once.
  const float fx = static_cast<float>(canvas.x) / static_cast<float>(std::max(1, zoomx));
  const float fy = static_cast<float>(canvas.y) / static_cast<float>(std::max(1, zoomy));
  const int qx = static_cast<int>(static_cast<float>(width) * fx);
  const int qy = static_cast<int>(static_cast<float>(height) * fy);
  Point target;
  if (zoomfact == 2) {
    // Back to natural size: centre the clicked picture point.
    target = {qx - client.width / 2, qy - client.height / 2};
  } else {
    // Doubling: the point at canvas c moves to 2c; scrolling to c + S keeps
    // it under the pointer, which sits at c - S in the window.
    target = {scroll.x + canvas.x + 1, scroll.y + canvas.y + 1};
  }
  target.x = std::max(0, target.x);
  target.y = std::max(0, target.y);
  ScrollSetting s;
  if (!Zoom2x(width, height, &s)) return false;
  s.position = target;
  if (out) *out = s;
  return true;
}

ScrollSetting ViewZoom::ArmTrimEdges(int width, int height) {
  zoomx = std::max(1, width / 2);
  zoomy = std::max(1, height / 2);
  piwxSize = zoomy;
  return {{zoomx, zoomy}, {zoomx, zoomy}};
}

ScrollSetting ViewZoom::Turned(int newWidth, int newHeight) {
  (void)newWidth;
  std::swap(zoomx, zoomy);
  piwxSize = newHeight;
  return {{zoomx, zoomy}, {0, 0}};
}

ScrollSetting ViewZoom::Trimmed(int newWidth, int newHeight) {
  zoomx = std::max(1, newWidth);
  zoomy = std::max(1, newHeight);
  piwxSize = newHeight;
  return {{zoomx, zoomy}, {zoomx, zoomy}};
}

void ViewZoom::TrimmedEnd(int rows, int oldHeight) {
  if (oldHeight < 1) return;
  zoomy = static_cast<int>(std::max<long long>(1, static_cast<long long>(zoomy) * rows / oldHeight));
}

ScrollSetting ViewZoom::Fit(int width, int height, Size client) {
  const long long w = std::max(1, width);
  const long long h = std::max(1, height);
  const long long cw = std::max(1, client.width);
  const long long ch = std::max(1, client.height);
  long long zx = 0;
  long long zy = 0;
  if (cw * h <= ch * w) {  // the width limits
    zx = cw;
    zy = h * cw / w;
  } else {
    zy = ch;
    zx = w * ch / h;
  }
  if (zx > kMaxMagnification * w || zy > kMaxMagnification * h) {
    zx = kMaxMagnification * w;
    zy = kMaxMagnification * h;
  }
  zoomx = static_cast<int>(std::max(1LL, zx));
  zoomy = static_cast<int>(std::max(1LL, zy));
  zoomfact = (zoomx == width && zoomy == height) ? 1 : 0;
  piwxSize = height;
  return {{zoomx, zoomy}, {0, 0}};
}

bool ViewZoom::ZoomAbout(int width, int height, Point pointer, Point scroll, int notches,
                         ScrollSetting* out) {
  if (notches == 0 || width < 1 || height < 1) return false;
  // Scale the longer side and derive the other from it, so repeated steps
  // keep the picture's own proportions.
  const bool byWidth = width >= height;
  const long long big = byWidth ? width : height;
  const long long other = byWidth ? height : width;
  const long long current = std::max(1, byWidth ? zoomx : zoomy);
  const double factor = std::pow(1.25, notches);
  long long next = std::llround(static_cast<double>(current) * factor);
  if (notches > 0 && next <= current) next = current + 1;
  if (notches < 0 && next >= current) next = current - 1;
  next = std::clamp(next, 1LL, kMaxMagnification * big);
  const long long nextOther =
      std::clamp(std::llround(static_cast<double>(other) * static_cast<double>(next) /
                              static_cast<double>(big)),
                 1LL, kMaxMagnification * other);
  const int nx = static_cast<int>(byWidth ? next : nextOther);
  const int ny = static_cast<int>(byWidth ? nextOther : next);
  if (nx == zoomx && ny == zoomy) return false;

  // The displayed point under the pointer, as a fraction of the picture,
  // lands under the pointer again.
  const double ux = (static_cast<double>(scroll.x) + pointer.x) / std::max(1, zoomx);
  const double uy = (static_cast<double>(scroll.y) + pointer.y) / std::max(1, zoomy);
  const long long sx = std::llround(ux * nx - pointer.x);
  const long long sy = std::llround(uy * ny - pointer.y);
  zoomx = nx;
  zoomy = ny;
  zoomfact = (zoomx == width && zoomy == height) ? 1 : 0;
  piwxSize = height;
  if (out) {
    *out = {{zoomx, zoomy},
            {static_cast<int>(std::clamp(sx, 0LL, static_cast<long long>(zoomx))),
             static_cast<int>(std::clamp(sy, 0LL, static_cast<long long>(zoomy)))}};
  }
  return true;
}

Point ViewZoom::CanvasToPicture(Point canvas, int width, int height) const {
  // The picture pixel drawn at displayed pixel d. Magnified, picture pixel i
  // covers [floor(i z / W), floor((i + 1) z / W)) (PlanDrawing's tiling);
  // reduced, several pixels share d and the first of them is taken.
  const auto map = [](long long d, long long side, long long z) {
    z = std::max(1LL, z);
    if (z > side) return FloorDiv((d + 1) * side - 1, z);
    return CeilDiv(d * side, z);
  };
  return {static_cast<int>(map(canvas.x, width, zoomx)),
          static_cast<int>(map(canvas.y, height, zoomy))};
}

DrawPlan ViewZoom::PlanDrawing(int width, int height, Point scroll, Size client) const {
  DrawPlan plan;
  if (width < 1 || height < 1) return plan;
  const long long zx = std::max(1, zoomx);
  const long long zy = std::max(1, zoomy);
  if (zx <= width) {
    plan.magnified = false;
    plan.cut = {0, 0, width, height};
    plan.dest = {0, 0};
    plan.destSize = {static_cast<int>(zx), static_cast<int>(zy)};
    return plan;
  }
  // Picture pixel i covers displayed pixels [floor(i z / W), floor((i+1) z / W)).
  const long long cw = std::max(1, client.width);
  const long long ch = std::max(1, client.height);
  const auto span = [](long long s, long long extent, long long side, long long z, int* from,
                       int* to) {
    long long a = std::clamp(FloorDiv(s * side, z), 0LL, side - 1);
    long long b = std::clamp(CeilDiv((s + extent) * side, z), a + 1, side);
    *from = static_cast<int>(a);
    *to = static_cast<int>(b);
  };
  int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  span(scroll.x, cw, width, zx, &x0, &x1);
  span(scroll.y, ch, height, zy, &y0, &y1);
  plan.magnified = true;
  plan.cut = {x0, y0, x1 - x0, y1 - y0};
  const long long dx0 = FloorDiv(x0 * zx, width);
  const long long dx1 = FloorDiv(x1 * zx, width);
  const long long dy0 = FloorDiv(y0 * zy, height);
  const long long dy1 = FloorDiv(y1 * zy, height);
  plan.dest = {static_cast<int>(dx0), static_cast<int>(dy0)};
  plan.destSize = {static_cast<int>(std::max(1LL, dx1 - dx0)),
                   static_cast<int>(std::max(1LL, dy1 - dy0))};
  return plan;
}

Rect TrimEdgesRect(Point down, Point up, int width, int height) {
  const long long dx = std::max(0, down.x);
  const long long dy = std::max(0, down.y);
  const long long ux = std::max(0, up.x);
  const long long uy = std::max(0, up.y);
  const long long big = 1LL << 30;
  const Rect doubled{static_cast<int>(std::min(big, 2 * std::min(dx, ux))),
                     static_cast<int>(std::min(big, 2 * std::min(dy, uy))),
                     static_cast<int>(std::min(big, 2 * std::llabs(dx - ux))),
                     static_cast<int>(std::min(big, 2 * std::llabs(dy - uy)))};
  return ClipToPicture(doubled, width, height);
}

}  // namespace picture
