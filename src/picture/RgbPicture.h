#pragma once
// A fax picture as the picture tools see it: 24-bit RGB, three bytes per
// pixel (red, green, blue), rows top to bottom, no padding. A received fax is
// grey (the three bytes equal); palettes make it colour.
//
// The bytes live in one vector so that the receiver can show them through a
// toolkit image that borrows the buffer instead of copying it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace picture {

struct Rgb {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Entry i is the colour that grey value i becomes.
using Palette = std::array<Rgb, 256>;

class RgbPicture {
 public:
  RgbPicture() = default;
  // A black picture; sides below 1 give an empty picture.
  RgbPicture(int width, int height)
      : width_(width > 0 && height > 0 ? width : 0),
        height_(width > 0 && height > 0 ? height : 0),
        bytes_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 3, 0) {}

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return bytes_.empty(); }
  std::size_t PixelCount() const { return static_cast<std::size_t>(width_) * height_; }

  uint8_t* Bytes() { return bytes_.data(); }
  const uint8_t* Bytes() const { return bytes_.data(); }
  std::size_t ByteCount() const { return bytes_.size(); }

  uint8_t* Pixel(int x, int y) { return bytes_.data() + Offset(x, y); }
  const uint8_t* Pixel(int x, int y) const { return bytes_.data() + Offset(x, y); }

  Rgb At(int x, int y) const {
    const uint8_t* p = Pixel(x, y);
    return {p[0], p[1], p[2]};
  }
  void Set(int x, int y, Rgb c) {
    uint8_t* p = Pixel(x, y);
    p[0] = c.red;
    p[1] = c.green;
    p[2] = c.blue;
  }

  friend bool operator==(const RgbPicture&, const RgbPicture&) = default;

 private:
  std::size_t Offset(int x, int y) const {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
            static_cast<std::size_t>(x)) * 3;
  }

  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> bytes_;
};

}  // namespace picture
