#pragma once
// Cutting a rectangle out of a pixel plane, and the rectangle arithmetic of
// the two trim tools.

#include <cstdint>

#include "picture/PixelGeometry.h"
#include "picture/RgbPicture.h"

namespace picture {

// `rect` clipped to a width x height picture; Empty() when nothing is left.
Rect ClipToPicture(Rect rect, int width, int height);

// Copies the (already clipped, non-empty) rectangle of a plane `srcWidth`
// pixels wide into `dst`, rect.width * rect.height * bytesPerPixel bytes.
void CutPlane(const uint8_t* src, int srcWidth, int bytesPerPixel, Rect rect, uint8_t* dst);

// The picture inside `rect` (clipped); an empty picture if nothing is left.
RgbPicture Cut(const RgbPicture& picture, Rect rect);

}  // namespace picture
