#include "app/art/PixelCanvas.h"

#include <algorithm>
#include <cmath>

#include "app/art/Font5x7.h"

namespace {

constexpr float kPi = 3.14159265358979f;

float DistanceToSegment(float px, float py, float x1, float y1, float x2, float y2) {
  const float dx = x2 - x1, dy = y2 - y1;
  const float length2 = dx * dx + dy * dy;
  float t = length2 > 0 ? ((px - x1) * dx + (py - y1) * dy) / length2 : 0.0f;
  t = std::clamp(t, 0.0f, 1.0f);
  const float ex = px - (x1 + t * dx), ey = py - (y1 + t * dy);
  return std::sqrt(ex * ex + ey * ey);
}

bool InsidePolygon(const std::vector<Pt>& poly, float x, float y) {
  bool inside = false;
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Pt& a = poly[i];
    const Pt& b = poly[j];
    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

// Angle of (dx, dy) in degrees 0..360, clockwise from 3 o'clock on screen.
float ScreenAngle(float dx, float dy) {
  float a = std::atan2(dy, dx) * 180.0f / kPi;
  return a < 0 ? a + 360.0f : a;
}

bool AngleWithin(float a, float from, float to) {
  auto norm = [](float v) {
    v = std::fmod(v, 360.0f);
    return v < 0 ? v + 360.0f : v;
  };
  const float span = to - from;
  if (span >= 360.0f) return true;
  return norm(a - from) <= norm(span);
}

}  // namespace

PixelCanvas::PixelCanvas(int width, int height, int supersample)
    : width_(width),
      height_(height),
      ss_(std::max(1, supersample)),
      buf_(static_cast<std::size_t>(width) * height * ss_ * ss_ * 4, 0.0f) {}

template <typename Inside>
void PixelCanvas::Cover(float x0, float y0, float x1, float y1, Rgba colour, Inside inside) {
  const int sw = width_ * ss_, sh = height_ * ss_;
  const float toSample = scale_ * static_cast<float>(ss_);
  const float ox = originX_ * static_cast<float>(ss_), oy = originY_ * static_cast<float>(ss_);
  const int ix0 = std::max(0, static_cast<int>(std::floor(ox + x0 * toSample)) - 1);
  const int iy0 = std::max(0, static_cast<int>(std::floor(oy + y0 * toSample)) - 1);
  const int ix1 = std::min(sw, static_cast<int>(std::ceil(ox + x1 * toSample)) + 1);
  const int iy1 = std::min(sh, static_cast<int>(std::ceil(oy + y1 * toSample)) + 1);
  const float a = colour.a / 255.0f;
  const float r = colour.r / 255.0f * a, g = colour.g / 255.0f * a, b = colour.b / 255.0f * a;
  for (int sy = iy0; sy < iy1; ++sy) {
    const float uy = (static_cast<float>(sy) + 0.5f - oy) / toSample;
    for (int sx = ix0; sx < ix1; ++sx) {
      const float ux = (static_cast<float>(sx) + 0.5f - ox) / toSample;
      if (!inside(ux, uy)) continue;
      float* p = &buf_[(static_cast<std::size_t>(sy) * sw + sx) * 4];
      p[0] = r + p[0] * (1 - a);
      p[1] = g + p[1] * (1 - a);
      p[2] = b + p[2] * (1 - a);
      p[3] = a + p[3] * (1 - a);
    }
  }
}

void PixelCanvas::Clear(Rgba colour) {
  const float a = colour.a / 255.0f;
  for (std::size_t i = 0; i < buf_.size(); i += 4) {
    buf_[i] = colour.r / 255.0f * a;
    buf_[i + 1] = colour.g / 255.0f * a;
    buf_[i + 2] = colour.b / 255.0f * a;
    buf_[i + 3] = a;
  }
}

void PixelCanvas::FillRect(float x, float y, float w, float h, Rgba colour) {
  Cover(x, y, x + w, y + h, colour,
        [&](float ux, float uy) { return ux >= x && ux < x + w && uy >= y && uy < y + h; });
}

void PixelCanvas::FillPolygon(std::initializer_list<Pt> points, Rgba colour) {
  FillPolygon(std::vector<Pt>(points), colour);
}

void PixelCanvas::FillPolygon(const std::vector<Pt>& points, Rgba colour) {
  if (points.size() < 3) return;
  float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
  for (const Pt& p : points) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  Cover(x0, y0, x1, y1, colour, [&](float ux, float uy) { return InsidePolygon(points, ux, uy); });
}

void PixelCanvas::FillCircle(float cx, float cy, float radius, Rgba colour) {
  Cover(cx - radius, cy - radius, cx + radius, cy + radius, colour, [&](float ux, float uy) {
    return (ux - cx) * (ux - cx) + (uy - cy) * (uy - cy) <= radius * radius;
  });
}

void PixelCanvas::Ring(float cx, float cy, float radius, float thickness, Rgba colour) {
  Arc(cx, cy, radius, thickness, 0.0f, 360.0f, colour);
}

void PixelCanvas::Arc(float cx, float cy, float radius, float thickness, float from, float to,
                      Rgba colour) {
  const float outer = radius + thickness / 2, inner = radius - thickness / 2;
  Cover(cx - outer, cy - outer, cx + outer, cy + outer, colour, [&](float ux, float uy) {
    const float dx = ux - cx, dy = uy - cy;
    const float d2 = dx * dx + dy * dy;
    return d2 <= outer * outer && d2 >= inner * inner && AngleWithin(ScreenAngle(dx, dy), from, to);
  });
}

void PixelCanvas::Line(float x1, float y1, float x2, float y2, float width, Rgba colour) {
  const float half = width / 2;
  Cover(std::min(x1, x2) - half, std::min(y1, y2) - half, std::max(x1, x2) + half,
        std::max(y1, y2) + half, colour,
        [&](float ux, float uy) { return DistanceToSegment(ux, uy, x1, y1, x2, y2) <= half; });
}

void PixelCanvas::Polyline(const std::vector<Pt>& points, float width, Rgba colour) {
  if (points.empty()) return;
  float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
  for (const Pt& p : points) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  const float half = width / 2;
  // One pass over the union, so joints are not painted twice.
  Cover(x0 - half, y0 - half, x1 + half, y1 + half, colour, [&](float ux, float uy) {
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
      if (DistanceToSegment(ux, uy, points[i].x, points[i].y, points[i + 1].x, points[i + 1].y) <=
          half)
        return true;
    return points.size() == 1 &&
           DistanceToSegment(ux, uy, points[0].x, points[0].y, points[0].x, points[0].y) <= half;
  });
}

void PixelCanvas::FrameRect(float x, float y, float w, float h, float t, Rgba colour) {
  Cover(x, y, x + w, y + h, colour, [&](float ux, float uy) {
    const bool inOuter = ux >= x && ux < x + w && uy >= y && uy < y + h;
    const bool inInner = ux >= x + t && ux < x + w - t && uy >= y + t && uy < y + h - t;
    return inOuter && !inInner;
  });
}

float PixelCanvas::TextWidth(std::string_view text, float cell) {
  return text.empty() ? 0.0f : (static_cast<float>(text.size()) * 6.0f - 1.0f) * cell;
}

float PixelCanvas::Text(std::string_view text, float x, float y, float cell, Rgba colour) {
  float cx = x;
  for (char c : text) {
    const auto& rows = Glyph5x7(c);
    for (int r = 0; r < 7; ++r)
      for (int k = 0; k < 5; ++k)
        if (rows[static_cast<std::size_t>(r)] & (0x10 >> k))
          FillRect(cx + static_cast<float>(k) * cell, y + static_cast<float>(r) * cell, cell, cell,
                   colour);
    cx += 6.0f * cell;
  }
  return TextWidth(text, cell);
}

std::vector<uint8_t> PixelCanvas::Rgba8() const {
  std::vector<uint8_t> out(static_cast<std::size_t>(width_) * height_ * 4);
  const int sw = width_ * ss_;
  const float n = static_cast<float>(ss_ * ss_);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      float sum[4] = {0, 0, 0, 0};
      for (int j = 0; j < ss_; ++j)
        for (int i = 0; i < ss_; ++i) {
          const float* p = &buf_[(static_cast<std::size_t>(y * ss_ + j) * sw + x * ss_ + i) * 4];
          for (int k = 0; k < 4; ++k) sum[k] += p[k];
        }
      uint8_t* o = &out[(static_cast<std::size_t>(y) * width_ + x) * 4];
      const float a = sum[3] / n;
      for (int k = 0; k < 3; ++k) {
        const float v = a > 0 ? sum[k] / n / a : 0.0f;
        o[k] = static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
      }
      o[3] = static_cast<uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255.0f));
    }
  }
  return out;
}
