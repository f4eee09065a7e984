#pragma once
// Left-margin justification: every row rotated left by x pixels, circularly,
// so that column x becomes the left edge.

#include <cstdint>

namespace picture {

// Pictures wider than this are refused ("Image too wide for justification").
inline constexpr int kJustifyMaxWidth = 1800;

enum class JustifyResult {
  kShifted,    // rows rotated
  kUnchanged,  // x <= 0 or x >= width (or the rotation changed no byte)
  kTooWide,    // width > kJustifyMaxWidth: nothing done
};

// The new pixel at column c is the old pixel at column (c + x) mod width.
// Returns kTooWide / kUnchanged without touching the plane.
// True when the rotation by x would change a byte (x inside the row).
bool JustifyWouldChange(const uint8_t* pixels, int width, int height, int bytesPerPixel, int x);

JustifyResult JustifyPlane(uint8_t* pixels, int width, int height, int bytesPerPixel, int x);

}  // namespace picture
