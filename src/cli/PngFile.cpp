#include "cli/PngFile.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "picture/PngWrite.h"

namespace {

using Bytes = std::vector<uint8_t>;

uint32_t Le32(const Bytes& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

}  // namespace

bool WritePngFromBmp(const std::string& bmpPath, const std::string& pngPath,
                     std::string& message) {
  std::ifstream in(bmpPath, std::ios::binary);
  Bytes bmp((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bmp.size() < 54 || bmp[0] != 'B' || bmp[1] != 'M' || bmp[28] != 8) {
    message = "not an 8-bit bitmap: " + bmpPath;
    return false;
  }
  const uint32_t offset = Le32(bmp, 10), width = Le32(bmp, 18), height = Le32(bmp, 22);
  // Row sizes in 64 bits: in 32, "width + 3" wraps to 0 ... 2 for the widest
  // headers, every row then "fits", and the copy reads far past the file.
  const std::size_t stride = (std::size_t{width} + 3) / 4 * 4;
  if (width == 0 || height == 0 || offset > bmp.size() ||
      stride * height > bmp.size() - offset) {
    message = "truncated bitmap: " + bmpPath;
    return false;
  }
  if (width > 32767 || height > 32767) {
    message = "bitmap too large for a PNG copy: " + bmpPath;
    return false;
  }
  // The bitmap's rows run bottom-up; the PNG's top-down.
  Bytes grey;
  grey.reserve(std::size_t{width} * height);
  for (uint32_t y = 0; y < height; ++y) {
    const uint8_t* row = bmp.data() + offset + stride * (height - 1 - y);
    grey.insert(grey.end(), row, row + width);
  }
  return picture::WriteGreyPng(pngPath, grey.data(), static_cast<int>(width),
                               static_cast<int>(height), width, {}, message);
}
