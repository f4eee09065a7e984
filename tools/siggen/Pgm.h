#pragma once
// Binary PGM (P5, 8-bit) pictures: the picture format the generators read
// without any picture library, so tests can feed them a fixture of their own.

#include <string>

#include "siggen/GreyImage.h"

namespace siggen {

// True when the file starts with the P5 magic number.
bool LooksLikePgm(const std::string& path);
bool ReadPgm(const std::string& path, GreyImage& image, std::string& error);
bool WritePgm(const std::string& path, const GreyImage& image, std::string& error);

}  // namespace siggen
