#pragma once
// The received-picture file: a Windows bitmap, 8 bits a pixel with a grey
// palette, rows bottom-up. It holds rows 1 ... pixy - 2 of the reception
// image (the first and the last row counted are left out), one byte per
// pixel: the red component, which equals the grey level.

#include <string>

#include "fax/FaxImage.h"

// Creates or truncates `path` (permissions 0666 less the umask) and writes
// the picture. False, with `message` saying what failed and where, when the
// file cannot be created or completely written. Rows the counter claims but
// the image lacks are written black.
bool WriteBmp(const std::string& path, const FaxImage& image, unsigned long pixy,
              std::string& message);
