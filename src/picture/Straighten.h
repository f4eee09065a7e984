#pragma once
// Straightening a slanted fax picture.
//
// A receiver whose pixel clock is a little off cuts every fax line a little
// too long or too short, so the start of each line drifts by the same
// fraction of a pixel from row to row and everything vertical leans. The
// received rows are one continuous stream of pixels: straightening takes row
// y from the stream `drift * y` pixels later (earlier when negative), with
// linear interpolation between pixels, so what wrapped into the next row
// comes back. Where the stream runs out (above the first row, below the last)
// the row wraps around on itself.
//
// `drift` is in pixels per row: positive when vertical lines lean to the
// right going down the picture (each row's content lies further right than
// the row above).

#include <cstddef>
#include <cstdint>

#include "picture/RgbPicture.h"

namespace picture {

// The drift of the line through two picture points that should lie on one
// vertical line (as a user drags along one): (x1 - x0) / (y1 - y0). False,
// and `drift` unchanged, when the points share a row.
bool DriftThrough(double x0, double y0, double x1, double y1, double& drift);

// Takes out `drift` (pixels per row; |drift| is limited to the width). Row 0
// stays; pictures under 1 x 1 are left alone. In place, about 6 ms on
// 1280 x 2400.
void Shear(RgbPicture& picture, double drift);
// The same over `height` rows of `width` pixels of `channels` bytes each,
// rows packed without padding (a reception image: 3 channels).
void Shear(uint8_t* bytes, int width, int height, int channels, double drift);

// What the picture itself says about its slant.
struct SlantEstimate {
  bool confident = false;   // the estimate can be acted on
  double drift = 0.0;       // pixels per row (0 when not confident)
  double confidence = 0.0;  // 0 ... 1: the share of row bands that agree
};

// Estimates the slant from the drift of the picture's vertical structure
// (margins, bars, grid lines, text columns) between bands of rows. Drifts
// up to `kMostDrift` pixels per row either way are found, in every way the
// receiver writes its lines into rows: 4 pixels a row is a sound card
// 2,000 ppm off at 120 lines per minute and index 576 (there three lines
// of 1280 pixels make two rows). A steeper drift gives `confident` false,
// as do pictures without enough rows, without vertical structure (noise,
// pure horizontal stripes) or whose bands disagree. Deterministic. About
// 15 ms on 1280 x 2400 (large pictures are compared on every few rows
// only).
inline constexpr double kMostDrift = 4.0;
SlantEstimate EstimateSlant(const RgbPicture& picture);
SlantEstimate EstimateSlant(const uint8_t* bytes, int width, int height, int channels);

// True when taking out `drift` moves the last of `height` rows by half a
// pixel or more: less would change nothing a viewer could see.
bool WorthShearing(double drift, int height);

// Estimates and, when the estimate is confident and worth shearing, shears. Returns the estimate;
// the picture is unchanged when nothing was done.
SlantEstimate Straighten(RgbPicture& picture);
SlantEstimate Straighten(uint8_t* bytes, int width, int height, int channels);

}  // namespace picture
