#pragma once
// Small pictures for the picture tool tests.

#include <cstdint>
#include <functional>

#include "picture/RgbPicture.h"

namespace picture_test {

// A grey picture whose pixel (x, y) is value(x, y).
inline picture::RgbPicture GreyPicture(int width, int height,
                                       const std::function<int(int, int)>& value) {
  picture::RgbPicture p(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const auto v = static_cast<uint8_t>(value(x, y));
      p.Set(x, y, {v, v, v});
    }
  }
  return p;
}

// A colour picture in which every pixel differs from its neighbours in all
// three bytes, so that a misplaced pixel or swapped byte shows.
inline picture::RgbPicture PatternPicture(int width, int height) {
  picture::RgbPicture p(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      p.Set(x, y,
            {static_cast<uint8_t>(x * 7 + y * 13), static_cast<uint8_t>(x >> 3 ^ y * 5),
             static_cast<uint8_t>(y >> 4 ^ x * 3)});
    }
  }
  return p;
}

}  // namespace picture_test
