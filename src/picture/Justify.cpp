/*
 * Rotates each row of a packed plane left by x columns, in place, and offers a read-only test of
 * whether that would alter a byte. Columns are turned into byte offsets first, so one routine
 * serves planes of any pixel size. The rotation does not run the test itself: for an x inside the
 * row it reports kShifted even if the bytes come out equal.
 */
#include "picture/Justify.h"

#include <cstring>
#include <vector>

namespace picture {

bool JustifyWouldChange(const uint8_t* pixels, int width, int height, int bytesPerPixel, int x) {
  if (width < 1 || height < 1 || x <= 0 || x >= width) return false;
  const std::size_t n = static_cast<std::size_t>(bytesPerPixel);
  const std::size_t rowBytes = static_cast<std::size_t>(width) * n;
  const std::size_t head = static_cast<std::size_t>(x) * n;
  for (int r = 0; r < height; ++r) {
    const uint8_t* row = pixels + static_cast<std::size_t>(r) * rowBytes;
    // Column c takes column (c + x) mod W.
    if (std::memcmp(row, row + head, rowBytes - head) != 0) return true;
    if (std::memcmp(row + rowBytes - head, row, head) != 0) return true;
  }
  return false;
}

JustifyResult JustifyPlane(uint8_t* pixels, int width, int height, int bytesPerPixel, int x) {
  if (width > kJustifyMaxWidth) return JustifyResult::kTooWide;
  if (width < 1 || height < 1 || x <= 0 || x >= width) return JustifyResult::kUnchanged;
  const std::size_t n = static_cast<std::size_t>(bytesPerPixel);
  const std::size_t rowBytes = static_cast<std::size_t>(width) * n;
  const std::size_t head = static_cast<std::size_t>(x) * n;  // columns 0 .. x-1
  // Holds the row's head, which the memmove overwrites: with x = 2, ABCDE becomes CDEAB.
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
