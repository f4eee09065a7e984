/*
 * Turns the reception image into an 8-bit grey bitmap built whole in memory: header and palette
 * first, then the rows from the highest number down, and only then a single write to disk. The
 * number of rows follows the line counter, not the image's height, so header and data agree even
 * when the counter runs past the image.
 */
#include "fax/FaxPictureFile.h"

#include <cstdint>
#include <vector>

#include "common/FileWrite.h"

namespace {

constexpr uint32_t kPixelOffset = 1078;  // "BM" + 52 header bytes + 1024 palette bytes
constexpr uint32_t kInfoHeaderSize = 40;
constexpr int kGreyLevels = 256;

// Low byte first, as the bitmap format requires, whatever the byte order of the host.
void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void PutHeader(std::vector<uint8_t>& out, uint32_t width, uint32_t height) {
  const uint32_t pixels = width * height;
  out.push_back('B');
  out.push_back('M');
  Put32(out, kPixelOffset + pixels);  // file size
  Put32(out, 0);                      // reserved
  Put32(out, kPixelOffset);
  Put32(out, kInfoHeaderSize);
  Put32(out, width);
  Put32(out, height);  // positive: bottom row first
  Put16(out, 1);       // planes
  Put16(out, 8);       // bits per pixel
  Put32(out, 0);       // no compression
  Put32(out, pixels);
  Put32(out, 0);  // resolution unknown
  Put32(out, 0);
  Put32(out, kGreyLevels);  // colours
  Put32(out, kGreyLevels);  // important colours
  for (int i = 0; i < kGreyLevels; ++i) {
    const auto level = static_cast<uint8_t>(i);
    out.insert(out.end(), {level, level, level, 0});
  }
}

// Appends exactly `width` bytes in every case, filling up with black, because the header has
// already promised that many per row.
void PutRow(std::vector<uint8_t>& out, const FaxImage& image, unsigned long row, uint32_t width) {
  if (row >= static_cast<unsigned long>(image.height) || image.rgb.empty()) {
    out.insert(out.end(), width, 0);
    return;
  }
  const uint8_t* pixel = image.Row(static_cast<int>(row));
  const uint32_t present = static_cast<uint32_t>(image.width) < width ? image.width : width;
  for (uint32_t x = 0; x < present; ++x, pixel += FaxImage::kBytesPerPixel) out.push_back(pixel[0]);
  out.insert(out.end(), width - present, 0);
}

}  // namespace

bool WriteBmp(const std::string& path, const FaxImage& image, unsigned long pixy,
              std::string& message) {
  const auto width = static_cast<uint32_t>(image.width);
  // The counter is unsigned, so a pixy of 2 or less must give 0 rows here instead of wrapping
  // round; a pixy of 10 gives 8.
  const unsigned long rows = pixy > 2 ? pixy - 2 : 0;
  std::vector<uint8_t> bytes;
  bytes.reserve(kPixelOffset + static_cast<std::size_t>(width) * rows);
  PutHeader(bytes, width, static_cast<uint32_t>(rows));
  // Ending at row 1 leaves out row 0 and also lets the unsigned countdown stop.
  for (unsigned long row = rows; row >= 1; --row) PutRow(bytes, image, row, width);

  const FileWriteResult written = WriteWholeFile(path, bytes.data(), bytes.size());
  if (!written.ok) {
    message = std::string(written.created ? "Could not write" : "Could not create") +
              " the picture file " + path + ": " + written.reason;
    return false;
  }
  message.clear();
  return true;
}
