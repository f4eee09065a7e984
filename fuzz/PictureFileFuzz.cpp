// Any bytes as a picture file: the checks the receiver makes before loading
// one (CheckFaxFile) and corvo-decode's PNG copy of a received bitmap
// (WritePngFromBmp). What must hold:
// - a file is "too short" exactly when it has fewer than kMinimumFaxFileBytes;
// - the PNG copy is made exactly for an 8-bit bitmap whose header's rows all
//   lie inside the file (judged here with overflow-free arithmetic), and
//   otherwise refused with a message;
// - the PNG made is well formed (as libpng reads it) and holds the bitmap's
//   size and rows, top row first, as grey levels.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cli/PngFile.h"
#include "picture/PngWrite.h"
#include "picture/PictureFileHeader.h"
#include "support/FuzzFile.h"
#include "support/Require.h"
#include "support/ScratchFolder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint64_t Le32(const std::uint8_t* at) {
  return at[0] | at[1] << 8 | at[2] << 16 | std::uint64_t{at[3]} << 24;
}

struct Bitmap {
  bool usable = false;
  std::uint64_t offset = 0, width = 0, height = 0, stride = 0;
};

// The bitmap's header as corvo-decode relies on it: "BM", 8 bits a pixel,
// a size, rows padded to four bytes, bottom row first, all inside the file.
Bitmap JudgeBitmap(const std::uint8_t* data, std::size_t size) {
  Bitmap bmp;
  if (size < 54 || data[0] != 'B' || data[1] != 'M' || data[28] != 8) return bmp;
  bmp.offset = Le32(data + 10);
  bmp.width = Le32(data + 18);
  bmp.height = Le32(data + 22);
  bmp.stride = (bmp.width + 3) / 4 * 4;
  if (bmp.width == 0 || bmp.height == 0 || bmp.offset > size) return bmp;
  bmp.usable = bmp.stride * bmp.height <= size - bmp.offset;  // below 2^32 * 2^32: fits
  return bmp;
}

Bytes ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void CheckPng(const Bytes& png, const std::uint8_t* bmpData, const Bitmap& bmp) {
  picture::PngContents contents;
  std::string message;
  Require(picture::ReadPng(png, contents, message), "a PNG libpng reads whole");
  const picture::RgbPicture& read = contents.picture;
  Require(contents.grey, "8-bit grey");
  Require(static_cast<std::uint64_t>(read.Width()) == bmp.width &&
              static_cast<std::uint64_t>(read.Height()) == bmp.height,
          "the bitmap's size");
  for (std::uint64_t y = 0; y < bmp.height; ++y) {
    const std::uint8_t* source = bmpData + bmp.offset + (bmp.height - 1 - y) * bmp.stride;
    for (std::uint64_t x = 0; x < bmp.width; ++x)
      Require(read.At(static_cast<int>(x), static_cast<int>(y)).red == source[x],
              "the bitmap's rows, top row first");
  }
}

void CheckFileSizeRule(const FuzzFile& input, std::size_t size) {
  const picture::FaxFileCheck check = picture::CheckFaxFile(input.Path());
  const bool longEnough = static_cast<long long>(size) >= picture::kMinimumFaxFileBytes;
  Require(check == (longEnough ? picture::FaxFileCheck::Loadable : picture::FaxFileCheck::TooShort),
          "too short exactly below the minimum size");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const FuzzFile input(data, size);
  CheckFileSizeRule(input, size);

  const Bitmap bmp = JudgeBitmap(data, size);
  const std::string pngPath = ScratchFolder() + "/copy.png";
  std::string message;
  const bool made = WritePngFromBmp(input.Path(), pngPath, message);
  Require(made == bmp.usable, "a PNG copy exactly of a usable bitmap");
  if (made) CheckPng(ReadAll(pngPath), data, bmp);
  if (!made) Require(!message.empty(), "a refusal says why");
  return 0;
}
