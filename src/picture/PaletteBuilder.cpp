#include "picture/PaletteBuilder.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace picture {

namespace {

// The walked colour, one single-precision number per channel. Single
// precision is part of the palette's definition: with a spread that does not
// divide the colour distance (7, say) the walk lands a hair off the target
// and truncation decides which whole value an entry gets, so a double walk
// would give different palettes.
struct Walk {
  float red, green, blue;
};

Walk WalkFrom(Rgb c) {
  return {static_cast<float>(c.red), static_cast<float>(c.green), static_cast<float>(c.blue)};
}

// The step towards `to` from `from`: the distance in single precision over b.
float StepOf(int from, int to, float b) {
  float distance = static_cast<float>(std::abs(to - from));
  float step = distance / b;
  return to >= from ? step : -step;
}

struct Steps {
  float red, green, blue;
};

Steps StepsOf(Rgb from, Rgb to, float b) {
  return {StepOf(from.red, to.red, b), StepOf(from.green, to.green, b),
          StepOf(from.blue, to.blue, b)};
}

// Truncated toward zero, then taken modulo 256 (the conversion to a byte).
uint8_t ByteOf(float v) {
  return static_cast<uint8_t>(static_cast<int>(v));
}

Rgb ColourOf(const Walk& w) {
  return {ByteOf(w.red), ByteOf(w.green), ByteOf(w.blue)};
}

void Advance(Walk& w, const Steps& s) {
  w.red += s.red;
  w.green += s.green;
  w.blue += s.blue;
}

}  // namespace

void ChangePalette(Palette& palette, bool mask, const PaletteLocks& locks,
                   const Palette& lockColours, int ref, int spread, Rgb start, Rgb mid, Rgb end) {
  ref = std::clamp(ref, 0, 255);
  spread = std::clamp(spread, 0, 255);

  for (int i = 0; i <= kLastEditedEntry; ++i) {
    if (locks[i]) {
      palette[i] = lockColours[i];
    } else if (mask) {
      uint8_t v = i < ref ? 0 : 255;
      palette[i] = {v, v, v};
    } else {
      uint8_t v = static_cast<uint8_t>(i);
      palette[i] = {v, v, v};
    }
  }
  if (spread == 0) return;

  const float b = static_cast<float>(spread);
  Walk w = WalkFrom(start);

  // The steps below entry 0 are walked but not written, so the colour still
  // reaches the mid colour exactly at entry ref.
  const Steps down = StepsOf(start, mid, b);
  for (int i = static_cast<int>(static_cast<float>(ref) - b); i <= ref - 1; ++i) {
    if (i >= 0) palette[i] = ColourOf(w);
    Advance(w, down);
  }

  const Steps up = StepsOf(mid, end, b);
  for (int j = ref; static_cast<float>(j) < static_cast<float>(ref) + b && j <= kLastEditedEntry;
       ++j) {
    palette[j] = ColourOf(w);
    Advance(w, up);
  }
}

void SetGreyRamp(Palette& palette) {
  for (int i = 0; i <= kLastEditedEntry; ++i) {
    uint8_t v = static_cast<uint8_t>(i);
    palette[i] = {v, v, v};
  }
}

void PaintPaletteStrip(const Palette& palette, int height, RgbPicture& strip) {
  height = std::max(height, 1);
  if (strip.Width() != 256 || strip.Height() != height) strip = RgbPicture(256, height);
  uint8_t* row = strip.Bytes();
  for (int j = 0; j < 256; ++j) {
    row[3 * j] = palette[j].red;
    row[3 * j + 1] = palette[j].green;
    row[3 * j + 2] = palette[j].blue;
  }
  const std::size_t rowBytes = 256 * 3;
  for (int y = 1; y < height; ++y) std::memcpy(row + y * rowBytes, row, rowBytes);
}

}  // namespace picture
