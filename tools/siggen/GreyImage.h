#pragma once
// A grey picture as the generators scan it: one byte per pixel, 0 black and
// 255 white, rows top to bottom without padding.

#include <cstdint>
#include <vector>

namespace siggen {

struct GreyImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height bytes

  std::uint8_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  bool IsConsistent() const {
    return width > 0 && height >= 0 &&
           pixels.size() == static_cast<size_t>(width) * static_cast<size_t>(height);
  }
};

}  // namespace siggen
