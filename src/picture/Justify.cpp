#include "picture/Justify.h"

#include <cstring>
#include <vector>

namespace picture {

JustifyResult JustifyPlane(uint8_t* pixels, int width, int height, int bytesPerPixel, int x) {
  if (width > kJustifyMaxWidth) return JustifyResult::kTooWide;
  if (width < 1 || height < 1 || x <= 0 || x >= width) return JustifyResult::kUnchanged;
  const std::size_t n = static_cast<std::size_t>(bytesPerPixel);
  const std::size_t rowBytes = static_cast<std::size_t>(width) * n;
  const std::size_t head = static_cast<std::size_t>(x) * n;  // columns 0 .. x-1
  std::vector<uint8_t> saved(head);
  for (int r = 0; r < height; ++r) {
    uint8_t* row = pixels + static_cast<std::size_t>(r) * rowBytes;
    std::memcpy(saved.data(), row, head);
    std::memmove(row, row + head, rowBytes - head);
    std::memcpy(row + rowBytes - head, saved.data(), head);
  }
  return JustifyResult::kShifted;
}

}  // namespace picture
