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

// Where the black bar begins in row y: the first column of the darkest run
// of kBarWidth columns, between pixels (the centre of darkness), circularly.
double BarColumn(const picture::RgbPicture& picture, int y);

// Deterministic noise, every pixel grey.
picture::RgbPicture Noise(int width, int height);

}  // namespace slanted
