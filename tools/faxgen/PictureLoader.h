#pragma once
// Pictures for the fax generator: binary PGM directly, anything else through
// wxWidgets' image handlers (PNG, JPEG, BMP, GIF, PCX, TIFF ...), turned to
// grey.

#include <string>

#include "siggen/GreyImage.h"

bool LoadPicture(const std::string& path, siggen::GreyImage& image, std::string& error);
