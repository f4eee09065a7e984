#pragma once
// The tonal tools: the grey ramp, the "Clean Up" staircase, global histogram
// equalisation and recolouring through a palette. They work on raw buffers
// (three bytes a pixel for the picture, one for the grey map) so that a full
// chart costs one table lookup a pixel.

#include <array>
#include <cstddef>
#include <cstdint>

#include "picture/RgbPicture.h"

namespace picture {

using ToneMapping = std::array<uint8_t, 256>;

// Entry i is grey i: the palette a new document starts with.
Palette GreyRampPalette();

// The contrast staircase of "Clean Up", every entry grey.
Palette CleanUpPalette();

// The equalisation mapping of a picture, counting each pixel's red byte
// except the values 0 and 9 (which the receiver writes for margins and sync).
// Empty histogram: every value maps to 0.
ToneMapping HisteqMapping(const uint8_t* rgb, std::size_t pixelCount);

// True when recolouring `greyMap` through `palette` would change any byte of
// `rgb` (pixelCount pixels, three bytes each).
bool PaletteWouldChange(const uint8_t* greyMap, const uint8_t* rgb, std::size_t pixelCount,
                        const Palette& palette);

// rgb[i] = palette[greyMap[i]] for every pixel.
void ApplyPalette(const uint8_t* greyMap, uint8_t* rgb, std::size_t pixelCount,
                  const Palette& palette);

// True when mapping every pixel's red byte through `mapping` (all three bytes
// becoming the mapped value) would change any byte.
bool MappingWouldChange(const uint8_t* rgb, std::size_t pixelCount, const ToneMapping& mapping);

// Every pixel's three bytes become mapping[its red byte].
void ApplyMapping(uint8_t* rgb, std::size_t pixelCount, const ToneMapping& mapping);

}  // namespace picture
