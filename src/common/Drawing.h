#pragma once
// What the engines draw on the monitor windows ("Frequency", "Tuning Scope",
// "Telex Window"). The receiver implements these with wxWidgets device
// contexts; tests record the calls.

#include <cstdint>
#include <string>

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

class IDrawSurface {
 public:
  virtual ~IDrawSurface() = default;

  virtual void ClientSize(int& width, int& height) const = 0;
  virtual void SetClientSize(int width, int height) = 0;

  // The default pen is black, 1 pixel, solid; the default brush white.
  virtual void SetPen(Rgb colour, int width = 1) = 0;
  virtual void DefaultPenAndBrush() = 0;
  virtual void Rectangle(int x, int y, int width, int height) = 0;
  virtual void Line(int x1, int y1, int x2, int y2) = 0;
  virtual void Text(const std::string& text, int x, int y) = 0;

  // Draws `image` (RGB, 3 bytes a pixel, rows top to bottom, no padding,
  // width x height) scaled to scaledWidth x scaledHeight at (x, y). Only
  // rows [firstChangedRow, lastChangedRow) changed since the previous call
  // with the same image: an implementation may rescale just those.
  virtual void ScaledImage(const uint8_t* image, int width, int height, int x, int y,
                           int scaledWidth, int scaledHeight, int firstChangedRow,
                           int lastChangedRow) = 0;
};
