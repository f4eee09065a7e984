#pragma once
// Signed 16-bit output: full scale is 1.0; louder values are clipped, as a
// sound card's converter would.

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace siggen {

inline std::int16_t ToPcm16(double value) {
  const long scaled = std::lround(value * 32767.0);
  return static_cast<std::int16_t>(std::clamp(scaled, -32768L, 32767L));
}

}  // namespace siggen
