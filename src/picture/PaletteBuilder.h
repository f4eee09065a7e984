#pragma once
// Building a 256-entry palette from three colours laid as a gradient around a
// reference grey level, as the palette editor does on every change.
//
// Only entries 0 to 254 are ever written: entry 255 keeps whatever colour the
// palette's owner gave it.

#include <array>
#include <cstdint>

#include "picture/RgbPicture.h"

namespace picture {

// The last entry the editor builds, locks, loads or saves.
inline constexpr int kLastEditedEntry = 254;

using PaletteLocks = std::array<bool, 256>;

// Writes entries 0..254 of `palette`.
//  - Base: a locked entry takes `lockColours`[i]; an unlocked one takes grey
//    (i, i, i), or with `mask` black below `ref` and white from `ref` up.
//  - With `spread` > 0 the gradient start -> mid runs over entries
//    ref - spread .. ref - 1 and mid -> end over ref .. ref + spread - 1 (never
//    past 254), overwriting locked entries too. The colour is walked in single
//    precision and truncated, so entry ref - spread is the start colour,
//    entry ref the mid colour and the last entry one step short of the end.
// `ref` and `spread` are 0..255; values outside are clamped.
void ChangePalette(Palette& palette, bool mask, const PaletteLocks& locks,
                   const Palette& lockColours, int ref, int spread, Rgb start, Rgb mid, Rgb end);

// Entries 0..254 set to the grey ramp (i, i, i); entry 255 unchanged.
void SetGreyRamp(Palette& palette);

// The editor's palette display: a picture `height` rows high and 256 columns
// wide whose column j shows entry j (entry 255 included). `strip` is resized
// only when its size differs, so repainting allocates nothing.
void PaintPaletteStrip(const Palette& palette, int height, RgbPicture& strip);

}  // namespace picture
