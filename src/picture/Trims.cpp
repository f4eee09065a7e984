#include "picture/Trims.h"

#include <algorithm>
#include <cstring>

namespace picture {

Rect ClipToPicture(Rect rect, int width, int height) {
  const long long x0 = std::max<long long>(0, rect.x);
  const long long y0 = std::max<long long>(0, rect.y);
  const long long x1 = std::min<long long>(width, static_cast<long long>(rect.x) + rect.width);
  const long long y1 = std::min<long long>(height, static_cast<long long>(rect.y) + rect.height);
  if (rect.width < 1 || rect.height < 1 || x1 <= x0 || y1 <= y0) return Rect{};
  return Rect{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
              static_cast<int>(y1 - y0)};
}

void CutPlane(const uint8_t* src, int srcWidth, int bytesPerPixel, Rect rect, uint8_t* dst) {
  if (rect.Empty()) return;
  const std::size_t n = static_cast<std::size_t>(bytesPerPixel);
  const std::size_t rowBytes = static_cast<std::size_t>(rect.width) * n;
  for (int r = 0; r < rect.height; ++r) {
    const std::size_t from =
        (static_cast<std::size_t>(rect.y + r) * static_cast<std::size_t>(srcWidth) +
         static_cast<std::size_t>(rect.x)) * n;
    std::memcpy(dst + static_cast<std::size_t>(r) * rowBytes, src + from, rowBytes);
  }
}

RgbPicture Cut(const RgbPicture& picture, Rect rect) {
  const Rect r = ClipToPicture(rect, picture.Width(), picture.Height());
  if (r.Empty()) return RgbPicture();
  RgbPicture out(r.width, r.height);
  CutPlane(picture.Bytes(), picture.Width(), 3, r, out.Bytes());
  return out;
}

}  // namespace picture
