#include "app/ImageScaling.h"

#include <algorithm>
#include <cstring>

namespace {

int CeilDiv(int64_t a, int64_t b) {
  return static_cast<int>((a + b - 1) / b);
}

}  // namespace

RowRange ScaledRowsShowing(int firstChanged, int lastChanged, int height, int scaledHeight) {
  if (height <= 0 || scaledHeight <= 0) return {};
  firstChanged = std::clamp(firstChanged, 0, height);
  lastChanged = std::clamp(lastChanged, 0, height);
  return {CeilDiv(int64_t{firstChanged} * scaledHeight, height),
          CeilDiv(int64_t{lastChanged} * scaledHeight, height)};
}

void ScaleRowsNearest(const uint8_t* source, int width, int height, int scaledWidth,
                      int scaledHeight, RowRange rows, uint8_t* out) {
  for (int j = rows.first; j < rows.last; ++j) {
    const int sy = static_cast<int>(int64_t{j} * height / scaledHeight);
    const uint8_t* row = source + static_cast<std::size_t>(sy) * width * 3;
    uint8_t* o = out + static_cast<std::size_t>(j - rows.first) * scaledWidth * 3;
    for (int i = 0; i < scaledWidth; ++i) {
      const int sx = static_cast<int>(int64_t{i} * width / scaledWidth);
      std::memcpy(o + i * 3, row + sx * 3, 3);
    }
  }
}
