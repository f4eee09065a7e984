#pragma once
// Colours the palette tests build from and look for.

#include <cstdint>

#include "picture/RgbPicture.h"

namespace picture {

inline constexpr Rgb kRed{255, 0, 0};
inline constexpr Rgb kGreen{0, 255, 0};
inline constexpr Rgb kBlue{0, 0, 255};
// Entry 255's colour before every build or read; nothing may touch it.
inline constexpr Rgb kUntouched{17, 34, 51};

inline Rgb Grey(int v) {
  const auto g = static_cast<uint8_t>(v);
  return {g, g, g};
}

}  // namespace picture
