#pragma once
// Test pictures for straightening: a chart with vertical and horizontal
// lines, shading and curves, received as a receiver with a wrong pixel clock
// receives it.

#include "picture/RgbPicture.h"

namespace slanted {

inline constexpr int kBarColumn = 100;  // the chart's black bar, 8 columns wide
inline constexpr int kBarWidth = 8;

// The chart, grey, `width` x `height`.
picture::RgbPicture Chart(int width, int height);

// `chart` as received when every fax line is `drift` pixels longer than the
// receiver's row (negative: shorter): the rows cut one continuous stream of
// pixels whose lines are width + drift pixels long, each sampled back to
// `width` chart pixels.
picture::RgbPicture Received(const picture::RgbPicture& chart, double drift);

// How the receiver writes fax lines into picture rows (each line 1280
// positions): at 120 lines per minute and index 576 a line, then the mean of
// the next two; at 288 a line, then the mean of it and the next, twice; at
// 240 lines per minute the mean of two lines (of three at 576) of 640 pixels,
// each pixel written twice.
enum class Geometry { Lines, Slow576, Slow288, Fast576, Fast288 };

// Fax lines per picture row in `geometry`.
double LinesPerRow(Geometry geometry);

// The fax lines `height` rows take in `geometry` (whole groups).
int LinesFor(Geometry geometry, int height);

// `height` rows written from received fax `lines` (e.g. Received(Chart(width,
// LinesFor(geometry, height)), lineDrift)) as the receiver writes them in
// `geometry`; a drift of d pixels a line becomes d * LinesPerRow a row.
picture::RgbPicture WrittenAs(Geometry geometry, const picture::RgbPicture& lines, int height);

// Where the black bar begins in row y: the first column of the darkest run
// of kBarWidth columns, between pixels (the centre of darkness), circularly.
double BarColumn(const picture::RgbPicture& picture, int y);

// Deterministic noise, every pixel grey.
picture::RgbPicture Noise(int width, int height);

// `picture` with deterministic noise of up to +/- `amplitude` grey levels
// added to every pixel (a weak signal).
picture::RgbPicture WithNoise(const picture::RgbPicture& picture, int amplitude);

}  // namespace slanted
