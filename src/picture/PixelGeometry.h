#pragma once
// Small value types shared by the geometry tools and the view arithmetic.
// Positions are whole pixels; a canvas position is a displayed pixel (window
// position plus scroll offset), a picture position is a pixel of the picture.

namespace picture {

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
  int width = 0;
  int height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

// A rectangle of whole pixels; empty when either side is below 1.
struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool Empty() const { return width < 1 || height < 1; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace picture
