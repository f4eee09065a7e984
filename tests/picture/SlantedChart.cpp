/*
 * Draws grey test charts, distorts them as a receiver would and measures where their black bar
 * ends up. Data runs one way: Chart paints the lines, Received resamples them to another line
 * length, WrittenAs merges them into picture rows and BarColumn reads the bar's position back.
 * LinesPerRow, LinesFor and WrittenAs take their grouping from one table, so line counts and
 * drifts agree with the rows written. No state is kept between calls, and input is read through
 * its red channel alone, so it has to be grey.
 */
#include "SlantedChart.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace slanted {

using picture::RgbPicture;

namespace {
// The order of the tests decides what lies on top: the bar covers the grid, the grid the isobar,
// and shading fills the rest.
uint8_t ChartLevel(int x, int y, int width) {
  if (x >= kBarColumn && x < kBarColumn + kBarWidth) return 0;
  if (x % 64 == 40) return 60;  // grid columns
  if (y % 50 == 10) return 80;  // grid rows
  // An isobar, never above row 90 of each 200 (the sine is the costly part
  // of a large chart).
  if (y % 200 > 88) {
    // The curve bottoms out at 150 - 60 = 90 and is under 1.5 rows to each side, so skipping rows
    // 0 to 88 loses none of it.
    const double curve = 150 + 60 * std::sin(x * 2 * std::numbers::pi / 300.0 + y / 40.0);
    if (std::abs(y % 200 - curve) < 1.5) return 30;
  }
  if ((x / 6) % 3 == 0 && (y / 9) % 2 == 0 && x > width / 2 && y % 120 < 40) return 90;  // "text"
  return static_cast<uint8_t>(200 + 50 * x / width);                                     // shading
}
}  // namespace

RgbPicture Chart(int width, int height) {
  RgbPicture p(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const uint8_t v = ChartLevel(x, y, width);
      p.Set(x, y, {v, v, v});
    }
  return p;
}

RgbPicture Received(const RgbPicture& chart, double drift) {
  const int width = chart.Width(), height = chart.Height();
  const double line = width + drift;
  RgbPicture out(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const double stream = static_cast<double>(y) * width + x;
      // Line k's column 0 sits at k * line in the stream, so a positive drift moves the bar right
      // by that much each row.
      int k = static_cast<int>(std::floor(stream / line));
      double column = (stream - k * line) * width / line;
      if (k >= height) k = height - 1;
      const int c0 = static_cast<int>(std::floor(column));
      const double f = column - c0;
      const int a = c0 % width, b = (c0 + 1) % width;
      const double v = chart.At(a, k).red * (1 - f) + chart.At(b, k).red * f;
      const auto level = static_cast<uint8_t>(std::lround(v));
      out.Set(x, y, {level, level, level});
    }
  return out;
}

namespace {
// A group of `lines` fax lines and the lines each of its rows is the mean
// of; `halved`: the lines have half the pixels, each written twice.
struct Composition {
  int lines;
  std::vector<std::vector<int>> rows;
  bool halved;
};

Composition CompositionOf(Geometry geometry) {
  switch (geometry) {
    case Geometry::Slow576:
      return {3, {{0}, {1, 2}}, false};
    case Geometry::Slow288:
      return {2, {{0}, {0, 1}, {0, 1}}, false};
    case Geometry::Fast576:
      return {3, {{1, 2}}, true};
    case Geometry::Fast288:
      return {2, {{0, 1}}, true};
    case Geometry::Lines:
      break;
  }
  return {1, {{0}}, false};
}

// The receiver's mean of two lines rounds down, as its integer pixels do.
uint8_t MeanOf(const RgbPicture& lines, const std::vector<int>& which, int x) {
  int sum = 0;
  for (int line : which) sum += lines.At(x, line).red;
  return static_cast<uint8_t>(sum / static_cast<int>(which.size()));
}
}  // namespace

double LinesPerRow(Geometry geometry) {
  const Composition c = CompositionOf(geometry);
  return static_cast<double>(c.lines) / static_cast<double>(c.rows.size());
}

int LinesFor(Geometry geometry, int height) {
  const Composition c = CompositionOf(geometry);
  const int rows = static_cast<int>(c.rows.size());
  // Rounds up to whole groups: 5 rows of Slow288 are 2 groups of 3 rows, hence 4 lines.
  return (height + rows - 1) / rows * c.lines;
}

RgbPicture WrittenAs(Geometry geometry, const RgbPicture& lines, int height) {
  const Composition c = CompositionOf(geometry);
  const int width = lines.Width();
  const auto rows = static_cast<int>(c.rows.size());
  RgbPicture out(width, height);
  // Stops at the first group that `lines` can't fill; later rows stay as constructed.
  for (int y = 0; y < height && (y / rows + 1) * c.lines <= lines.Height(); ++y) {
    std::vector<int> which = c.rows[static_cast<std::size_t>(y % rows)];
    // Moves the group's line numbers to the current group: Slow288 row 4 is row 1 of group 1, so
    // {0, 1} becomes {2, 3}.
    for (int& line : which) line += y / rows * c.lines;
    for (int x = 0; x < width; ++x) {
      // Half the pixels: each pair of positions sampled once.
      const uint8_t v =
          c.halved ? static_cast<uint8_t>((MeanOf(lines, which, x & ~1) +
                                           MeanOf(lines, which, std::min(x | 1, width - 1)) + 1) /
                                          2)
                   : MeanOf(lines, which, x);
      out.Set(x, y, {v, v, v});
    }
  }
  return out;
}

double BarColumn(const RgbPicture& picture, int y) {
  const int width = picture.Width();
  int best = 0;
  long bestSum = 1L << 40;
  for (int x = 0; x < width; ++x) {
    long sum = 0;
    for (int i = 0; i < kBarWidth; ++i) sum += picture.At((x + i) % width, y).red;
    // Strictly less, so the leftmost of equally dark runs wins.
    if (sum < bestSum) {
      bestSum = sum;
      best = x;
    }
  }
  // Between pixels: the darkness-weighted centre around the run, less half
  // the bar.
  double weight = 0, moment = 0;
  for (int i = -2; i < kBarWidth + 2; ++i) {
    // Greys of 128 and lighter weigh nothing, which keeps the shading from pulling the centre.
    const double dark =
        std::max(0.0, 128.0 - picture.At(((best + i) % width + width) % width, y).red);
    weight += dark;
    moment += dark * i;
  }
  // A sharp bar has its centre at offset 3.5, and taking off (8 - 1) / 2 returns exactly `best`.
  return best + moment / weight - (kBarWidth - 1) / 2.0;
}

RgbPicture WithNoise(const RgbPicture& picture, int amplitude) {
  RgbPicture out = picture;
  const RgbPicture noise = Noise(picture.Width(), picture.Height());
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x) {
      // Scales 0..255 to -amplitude..amplitude: for 40, noise 0 gives -40, 128 gives 0 and 255
      // gives 80 - 40 = 40.
      const int offset = noise.At(x, y).red * (2 * amplitude + 1) / 256 - amplitude;
      const auto v = static_cast<uint8_t>(std::clamp(picture.At(x, y).red + offset, 0, 255));
      out.Set(x, y, {v, v, v});
    }
  return out;
}

RgbPicture Noise(int width, int height) {
  RgbPicture p(width, height);
  uint32_t state = 12345;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      state = state * 1664525u + 1013904223u;
      // Takes the top byte because the low bits of such a generator, modulo 2^32, repeat after
      // short periods.
      const auto v = static_cast<uint8_t>(state >> 24);
      p.Set(x, y, {v, v, v});
    }
  return p;
}

}  // namespace slanted
