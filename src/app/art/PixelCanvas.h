#pragma once
// A small anti-aliased rasteriser for the program's pictures (tool icons,
// window icons, the splash picture). It needs no display, so the same
// drawings are made at build time and at run time, byte for byte alike.
//
// Shapes are given in design units; SetScale maps units to pixels, so one
// design serves every size. Each pixel is sampled on a grid of
// supersample x supersample points and averaged.

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 255;
  bool operator==(const Rgba&) const = default;
};

struct Pt {
  float x = 0, y = 0;
};

class PixelCanvas {
 public:
  PixelCanvas(int width, int height, int supersample = 4);

  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetScale(float pixelsPerUnit) { scale_ = pixelsPerUnit; }
  // Where design unit (0, 0) lands, in pixels.
  void SetOrigin(float x, float y) {
    originX_ = x;
    originY_ = y;
  }

  void Clear(Rgba colour);
  void FillRect(float x, float y, float w, float h, Rgba colour);
  void FillPolygon(std::initializer_list<Pt> points, Rgba colour);
  void FillPolygon(const std::vector<Pt>& points, Rgba colour);
  void FillCircle(float cx, float cy, float radius, Rgba colour);
  void Ring(float cx, float cy, float radius, float thickness, Rgba colour);
  // Part of a ring from angle `from` to `to` (degrees, clockwise from
  // 3 o'clock, as the screen's y axis points down).
  void Arc(float cx, float cy, float radius, float thickness, float from, float to, Rgba colour);
  // A stroke with round ends.
  void Line(float x1, float y1, float x2, float y2, float width, Rgba colour);
  void Polyline(const std::vector<Pt>& points, float width, Rgba colour);
  // Rectangle outline whose stroke lies inside (x, y, w, h).
  void FrameRect(float x, float y, float w, float h, float thickness, Rgba colour);
  // Capital letters, digits and " .:-?!/" in a 5 x 7 cell font; `cell` is the
  // size of one font dot in units. Returns the width written.
  float Text(std::string_view text, float x, float y, float cell, Rgba colour);
  static float TextWidth(std::string_view text, float cell);

  // The finished picture: width x height pixels of red, green, blue, alpha,
  // rows top to bottom.
  std::vector<uint8_t> Rgba8() const;

 private:
  template <typename Inside>
  void Cover(float x0, float y0, float x1, float y1, Rgba colour, Inside inside);

  int width_, height_, ss_;
  float scale_ = 1.0f;
  float originX_ = 0.0f, originY_ = 0.0f;
  // Premultiplied colour, 0..1, at the supersampled resolution.
  std::vector<float> buf_;
};
