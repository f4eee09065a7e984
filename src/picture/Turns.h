#pragma once
// Quarter and half turns of a pixel plane (1 byte a pixel for the grey map, 3
// for the picture). Quarter turns work in square blocks so that both source
// and destination stay in cache.

#include <cstdint>

#include "picture/RgbPicture.h"

namespace picture {

// Clockwise: the picture's left column becomes the top row. `dst` holds
// width * height * bytesPerPixel bytes and is height wide afterwards.
// bytesPerPixel is 1 or 3.
void TurnPlaneRight(const uint8_t* src, int width, int height, int bytesPerPixel, uint8_t* dst);

// Counter-clockwise: the picture's top row becomes the left column.
void TurnPlaneLeft(const uint8_t* src, int width, int height, int bytesPerPixel, uint8_t* dst);

// 180 degrees in place: pixel i trades places with pixel (count - 1 - i).
void HalfTurnPlane(uint8_t* pixels, int width, int height, int bytesPerPixel);
// 180 degrees from `src` into `dst` (same size, not overlapping).
void HalfTurnPlaneInto(const uint8_t* src, int width, int height, int bytesPerPixel, uint8_t* dst);
// True unless the plane looks the same turned through 180 degrees.
bool HalfTurnWouldChange(const uint8_t* pixels, int width, int height, int bytesPerPixel);

RgbPicture TurnedRight(const RgbPicture& picture);
RgbPicture TurnedLeft(const RgbPicture& picture);
void HalfTurn(RgbPicture& picture);

}  // namespace picture
