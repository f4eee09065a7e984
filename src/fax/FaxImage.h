#pragma once
// The reception image: RGB, 3 bytes a pixel, rows top to bottom, no row
// padding. Received pictures are grey (the three bytes equal).

#include <cstddef>
#include <cstdint>
#include <vector>

struct FaxImage {
  static constexpr int kBytesPerPixel = 3;

  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;

  // Makes the image width x height and all black; the storage is reused
  // when the size has not changed.
  void Create(int w, int h) {
    width = w;
    height = h;
    rgb.assign(static_cast<std::size_t>(w) * h * kBytesPerPixel, 0);
  }
  std::size_t RowBytes() const { return static_cast<std::size_t>(width) * kBytesPerPixel; }
  const uint8_t* Row(int y) const { return rgb.data() + RowBytes() * y; }
  uint8_t* Row(int y) { return rgb.data() + RowBytes() * y; }
};
