// Any bytes as a picture file: the checks the receiver makes before loading
// one (CheckFaxFile) and corvo-decode's PNG copy of a received bitmap
// (WritePngFromBmp). What must hold:
// - a file is "too short" exactly when it has fewer than kMinimumFaxFileBytes;
// - the PNG copy is made exactly for an 8-bit bitmap whose header's rows all
//   lie inside the file (judged here with overflow-free arithmetic), and
//   otherwise refused with a message;
// - the PNG made is well formed (chunk checksums, zlib stream, as zlib itself
//   reads them) and holds the bitmap's size and rows, top row first.

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cli/PngFile.h"
#include "picture/PictureFileHeader.h"
#include "support/FuzzFile.h"
#include "support/Require.h"
#include "support/ScratchFolder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint64_t Le32(const std::uint8_t* at) {
  return at[0] | at[1] << 8 | at[2] << 16 | std::uint64_t{at[3]} << 24;
}
std::uint32_t Be32(const Bytes& b, std::size_t at) {
  return std::uint32_t{b[at]} << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3];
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

struct Chunk {
  std::string type;
  Bytes data;
};

// The PNG's chunks, each checked against its CRC.
std::vector<Chunk> ReadChunks(const Bytes& png) {
  static const Bytes kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  Require(png.size() >= 8 && Bytes(png.begin(), png.begin() + 8) == kSignature, "a PNG signature");
  std::vector<Chunk> chunks;
  std::size_t at = 8;
  while (at < png.size()) {
    Require(png.size() - at >= 12, "whole chunks");
    const std::size_t length = Be32(png, at);
    Require(png.size() - at - 12 >= length, "a chunk inside the file");
    const std::uint8_t* body = png.data() + at + 4;
    Require(crc32(0, body, static_cast<uInt>(length + 4)) == Be32(png, at + 8 + length),
            "chunk CRCs");
    chunks.push_back({std::string(body, body + 4), Bytes(body + 4, body + 4 + length)});
    at += 12 + length;
  }
  return chunks;
}

Bytes Inflate(const Bytes& stream, std::size_t expected) {
  Bytes raw(expected + 1);  // one spare byte: a longer stream shows as a size mismatch
  uLongf length = static_cast<uLongf>(raw.size());
  Require(uncompress(raw.data(), &length, stream.data(), static_cast<uLong>(stream.size())) == Z_OK,
          "the picture data is a zlib stream");
  raw.resize(length);
  return raw;
}

void CheckPng(const Bytes& png, const std::uint8_t* bmpData, const Bitmap& bmp) {
  const std::vector<Chunk> chunks = ReadChunks(png);
  Require(chunks.size() == 3 && chunks[0].type == "IHDR" && chunks[1].type == "IDAT" &&
              chunks[2].type == "IEND" && chunks[2].data.empty(),
          "IHDR, IDAT and IEND");
  const Bytes& header = chunks[0].data;
  Require(header.size() == 13 && Be32(header, 0) == bmp.width && Be32(header, 4) == bmp.height,
          "the bitmap's size");
  Require(Bytes(header.begin() + 8, header.end()) == Bytes{8, 0, 0, 0, 0},
          "8-bit grey, no interlace");
  const std::size_t rowBytes = bmp.width + 1;
  const Bytes raw = Inflate(chunks[1].data, rowBytes * bmp.height);
  Require(raw.size() == rowBytes * bmp.height, "every row and nothing more");
  for (std::uint64_t y = 0; y < bmp.height; ++y) {
    const std::uint8_t* row = raw.data() + y * rowBytes;
    const std::uint8_t* source = bmpData + bmp.offset + (bmp.height - 1 - y) * bmp.stride;
    Require(row[0] == 0 && Bytes(row + 1, row + rowBytes) == Bytes(source, source + bmp.width),
            "the bitmap's rows, top row first, unfiltered");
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
