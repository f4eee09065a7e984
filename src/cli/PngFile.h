#pragma once
// A PNG copy of a received picture, for viewers that do not read bitmaps.

#include <string>

// Reads the 8-bit grey bitmap at `bmpPath` (as the receiver writes it) and
// writes it to `pngPath` as an 8-bit greyscale PNG (through libpng,
// compressed). False with `message` when either file fails.
bool WritePngFromBmp(const std::string& bmpPath, const std::string& pngPath,
                     std::string& message);
