#include "SavedPicture.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "TestBroadcasts.h"

namespace {
constexpr std::size_t kPixelsAt = 1078;
constexpr int kDark = 48;
constexpr int kWhite = 200;
}  // namespace

std::uint32_t SavedPicture::Le32(std::size_t at) const {
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
         static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

std::uint16_t SavedPicture::Le16(std::size_t at) const {
  return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

const std::uint8_t* SavedPicture::Row(int y) const {
  return bytes.data() + kPixelsAt + static_cast<std::size_t>(Height() - 1 - y) * Width();
}

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::optional<SavedPicture> ReadSavedPicture(const std::string& path) {
  SavedPicture picture{ReadBytes(path)};
  if (picture.bytes.size() < kPixelsAt) return std::nullopt;
  const auto pixels = static_cast<std::size_t>(picture.Width()) * picture.Height();
  if (picture.bytes.size() < kPixelsAt + pixels) return std::nullopt;
  return picture;
}

int DarkBarColumn(const std::uint8_t* row, int width) {
  long sum = 0;
  for (int x = 0; x < kBarWidth; ++x) sum += row[x];
  long best = sum;
  int bestColumn = 0;
  for (int x = 1; x + kBarWidth <= width; ++x) {
    sum += row[x + kBarWidth - 1] - row[x - 1];
    if (sum < best) {
      best = sum;
      bestColumn = x;
    }
  }
  return bestColumn;
}

int LeadingWhite(const std::uint8_t* row, int width) {
  int n = 0;
  while (n < width && row[n] > kWhite) ++n;
  return n;
}

bool IsPhasingRow(const std::uint8_t* row, int width) {
  const long dark = std::count_if(row, row + width, [](std::uint8_t v) { return v < kDark; });
  const long white = std::count_if(row, row + width, [](std::uint8_t v) { return v > kWhite; });
  return dark > width * 9 / 10 && white > 0;
}

bool IsChartRow(const std::uint8_t* row, int width) {
  long sum = 0;
  for (int x = 0; x < width; ++x) sum += row[x];
  const long mean = sum / width;
  const int bar = DarkBarColumn(row, width);
  long barSum = 0;
  for (int x = bar; x < bar + kBarWidth; ++x) barSum += row[x];
  return mean > 80 && mean < 200 && barSum / kBarWidth < kDark;
}

ChartRows FindChartRows(const SavedPicture& picture) {
  ChartRows rows;
  for (int y = 0; y < picture.Height(); ++y) {
    const bool chart = IsChartRow(picture.Row(y), picture.Width());
    if (chart && rows.first < 0) rows.first = y;
    if (!chart && rows.first >= 0) break;
    if (chart) ++rows.count;
  }
  return rows;
}

double MeanAbsoluteDifference(const std::uint8_t* row, const siggen::GreyImage& chart, int line,
                              int shift) {
  long total = 0;
  for (int x = 0; x < chart.width; ++x) {
    int column = x + shift;
    int y = line;
    if (column >= chart.width) {
      column -= chart.width;
      y = std::min(line + 1, chart.height - 1);
    }
    total += std::abs(static_cast<int>(row[x]) - static_cast<int>(chart.At(column, y)));
  }
  return static_cast<double>(total) / chart.width;
}
