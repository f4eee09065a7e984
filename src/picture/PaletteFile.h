#pragma once
// ".pal" palette files: plain ASCII, no header, no white space, no line
// breaks: 765 fields "R,G,B," for entries 0..254, each a decimal 0..255
// followed by a comma. Entry 255 is not stored. A grey ramp is 2730 bytes:
// "0,0,0,1,1,1,...,254,254,254,".

#include <cstddef>
#include <string>
#include <string_view>

#include "picture/RgbPicture.h"

namespace picture {

// A palette file is never longer than this; anything further is ignored, so
// a huge file or a device cannot make the editor read without end.
inline constexpr std::size_t kPaletteFileReadLimit = 64 * 1024;

// Entries 0..254 of `palette` from the text of a palette file; entry 255 is
// left as it is. Never fails: the red, green and blue of each entry are
// taken in turn, each the decimal number at the head of the text up to the
// next "," (blanks and line breaks before it skipped, an optional sign, no
// digits read as 0, too large a number saturated) taken modulo 256, so "-1"
// is 255. When no "," is left the remaining text stands for every channel
// still to fill: a file ending in a number repeats it, one ending in a comma
// fills with 0. The text ends at its first NUL and after
// kPaletteFileReadLimit bytes.
void ParsePaletteText(std::string_view text, Palette& palette);

// Entries 0..254 as a file holds them.
std::string FormatPaletteText(const Palette& palette);

enum class PaletteFileStatus {
  kOk,
  kOpenError,   // "File open error": not opened, or not readable
  kWriteError,  // "File write error": opened but not completely written
};

// Reads at most kPaletteFileReadLimit bytes of `path` into entries 0..254.
// On failure `palette` is unchanged.
PaletteFileStatus ReadPaletteFile(const std::string& path, Palette& palette);

// Writes entries 0..254 to `path` through a temporary file renamed over it,
// so a failed write leaves any earlier file at `path` as it was.
PaletteFileStatus WritePaletteFile(const std::string& path, const Palette& palette);

}  // namespace picture
