#pragma once
// The program's drawings as toolkit images.

#include <wx/bitmap.h>
#include <wx/image.h>

#include "app/art/Icons.h"

wxImage ArtImage(Art art, int size = 24);
wxBitmap ArtBitmap(Art art, int size = 24);
// Red, green, blue bytes (rows top to bottom, no padding) as an image.
wxImage RgbImage(const std::vector<uint8_t>& rgb, int width, int height);
