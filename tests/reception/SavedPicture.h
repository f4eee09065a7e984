#pragma once
// A received picture read back from its file, and what the tests measure
// in it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "siggen/GreyImage.h"

struct SavedPicture {
  std::vector<std::uint8_t> bytes;  // the whole file
  std::uint32_t Le32(std::size_t at) const;
  std::uint16_t Le16(std::size_t at) const;
  int Width() const { return static_cast<int>(Le32(18)); }
  int Height() const { return static_cast<int>(Le32(22)); }
  // Row y of the picture, counted from the top (the file holds them bottom
  // up).
  const std::uint8_t* Row(int y) const;
};

// Nothing when the file cannot be read or is too short for its header.
std::optional<SavedPicture> ReadSavedPicture(const std::string& path);
std::vector<std::uint8_t> ReadBytes(const std::string& path);

// Where the chart's black bar lies in a row: the first column of the
// darkest stretch of the bar's width.
int DarkBarColumn(const std::uint8_t* row, int width);
// White columns at the left edge of a row.
int LeadingWhite(const std::uint8_t* row, int width);
// A phasing line: black apart from the white pulse.
bool IsPhasingRow(const std::uint8_t* row, int width);
// A row of the chart: mid-grey on the whole and crossed by the dark bar.
bool IsChartRow(const std::uint8_t* row, int width);

// The rows that show the chart: the first one and how many follow it
// without a break.
struct ChartRows {
  int first = -1;
  int count = 0;
};
ChartRows FindChartRows(const SavedPicture& picture);

// Mean absolute grey difference between a received row and a line of the
// chart, the received column x showing chart column x + shift (wrapping
// into the next line at the right edge).
double MeanAbsoluteDifference(const std::uint8_t* row, const siggen::GreyImage& chart, int line,
                              int shift);
