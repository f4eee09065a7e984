#pragma once
// The dot font of the program's pictures: 5 x 7 dots per character.

#include <array>
#include <cstdint>

// Row r (0 = top) of the glyph; bit 4 is the leftmost dot. Characters the
// font lacks come out as a hollow box.
const std::array<uint8_t, 7>& Glyph5x7(char c);
