#include "picture/Turns.h"

#include <algorithm>
#include <cstring>

namespace picture {
namespace {

// Square blocks small enough that a block's source rows and destination rows
// stay in the first-level cache together: without them the destination of a
// quarter turn is written one pixel per cache line.
constexpr int kBlock = 32;

template <int N>
inline void CopyPixel(const uint8_t* s, uint8_t* d) {
  if constexpr (N == 1) {
    *d = *s;
  } else {
    d[0] = s[0];
    d[1] = s[1];
    d[2] = s[2];
  }
}

// (x, y) goes to (height - 1 - y, x) when clockwise, to (y, width - 1 - x)
// otherwise; the turned plane is `height` pixels wide.
template <int N, bool kClockwise>
void TurnQuarter(const uint8_t* src, int width, int height, uint8_t* dst) {
  const std::size_t w = static_cast<std::size_t>(width);
  const std::size_t h = static_cast<std::size_t>(height);
  for (int by = 0; by < height; by += kBlock) {
    const int yEnd = std::min(height, by + kBlock);
    for (int bx = 0; bx < width; bx += kBlock) {
      const int xEnd = std::min(width, bx + kBlock);
      for (int x = bx; x < xEnd; ++x) {
        const std::size_t dstRow = kClockwise ? static_cast<std::size_t>(x)
                                              : w - 1 - static_cast<std::size_t>(x);
        uint8_t* d = dst + dstRow * h * N;
        for (int y = by; y < yEnd; ++y) {
          const std::size_t dstCol = kClockwise ? h - 1 - static_cast<std::size_t>(y)
                                                : static_cast<std::size_t>(y);
          CopyPixel<N>(src + (static_cast<std::size_t>(y) * w + x) * N, d + dstCol * N);
        }
      }
    }
  }
}

template <bool kClockwise>
void TurnAny(const uint8_t* src, int width, int height, int bytesPerPixel, uint8_t* dst) {
  if (width < 1 || height < 1) return;
  if (bytesPerPixel == 1) {
    TurnQuarter<1, kClockwise>(src, width, height, dst);
  } else {
    TurnQuarter<3, kClockwise>(src, width, height, dst);
  }
}

template <bool kClockwise>
RgbPicture Turned(const RgbPicture& picture) {
  RgbPicture out(picture.Height(), picture.Width());
  TurnAny<kClockwise>(picture.Bytes(), picture.Width(), picture.Height(), 3, out.Bytes());
  return out;
}

}  // namespace

void TurnPlaneRight(const uint8_t* src, int width, int height, int bytesPerPixel, uint8_t* dst) {
  TurnAny<true>(src, width, height, bytesPerPixel, dst);
}

void TurnPlaneLeft(const uint8_t* src, int width, int height, int bytesPerPixel, uint8_t* dst) {
  TurnAny<false>(src, width, height, bytesPerPixel, dst);
}

void HalfTurnPlane(uint8_t* pixels, int width, int height, int bytesPerPixel) {
  if (width < 1 || height < 1) return;
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  if (bytesPerPixel == 1) {
    std::reverse(pixels, pixels + count);
    return;
  }
  uint8_t* lo = pixels;
  uint8_t* hi = pixels + (count - 1) * 3;
  while (lo < hi) {
    for (int c = 0; c < 3; ++c) std::swap(lo[c], hi[c]);
    lo += 3;
    hi -= 3;
  }
}

void HalfTurnPlaneInto(const uint8_t* src, int width, int height, int bytesPerPixel, uint8_t* dst) {
  if (width < 1 || height < 1) return;
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  if (bytesPerPixel == 1) {
    std::reverse_copy(src, src + count, dst);
    return;
  }
  const uint8_t* s = src + (count - 1) * 3;
  for (std::size_t i = 0; i < count; ++i, s -= 3) {
    dst[i * 3] = s[0];
    dst[i * 3 + 1] = s[1];
    dst[i * 3 + 2] = s[2];
  }
}

bool HalfTurnWouldChange(const uint8_t* pixels, int width, int height, int bytesPerPixel) {
  if (width < 1 || height < 1) return false;
  const std::size_t n = static_cast<std::size_t>(bytesPerPixel);
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  for (std::size_t i = 0, j = count - 1; i < j; ++i, --j) {
    if (std::memcmp(pixels + i * n, pixels + j * n, n) != 0) return true;
  }
  return false;
}

RgbPicture TurnedRight(const RgbPicture& picture) { return Turned<true>(picture); }

RgbPicture TurnedLeft(const RgbPicture& picture) { return Turned<false>(picture); }

void HalfTurn(RgbPicture& picture) {
  HalfTurnPlane(picture.Bytes(), picture.Width(), picture.Height(), 3);
}

}  // namespace picture
