#include "cli/PngFile.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "common/FileWrite.h"

namespace {

using Bytes = std::vector<uint8_t>;

uint32_t Le32(const Bytes& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

void PutBe32(Bytes& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

uint32_t Crc32(const uint8_t* data, std::size_t n, uint32_t crc = 0xffffffffu) {
  static const auto table = [] {
    std::vector<uint32_t> t(256);
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  for (std::size_t i = 0; i < n; ++i) crc = table[(crc ^ data[i]) & 0xff] ^ (crc >> 8);
  return crc;
}

void PutChunk(Bytes& out, const char* type, const Bytes& data) {
  PutBe32(out, static_cast<uint32_t>(data.size()));
  Bytes body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  out.insert(out.end(), body.begin(), body.end());
  PutBe32(out, Crc32(body.data(), body.size()) ^ 0xffffffffu);
}

// A zlib stream of stored (uncompressed) deflate blocks: simple and exact.
Bytes StoredZlib(const Bytes& raw) {
  Bytes z{0x78, 0x01};
  uint32_t a = 1, b = 0;
  for (uint8_t v : raw) {
    a = (a + v) % 65521;
    b = (b + a) % 65521;
  }
  std::size_t at = 0;
  do {
    const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
    const bool last = at + n == raw.size();
    z.push_back(last ? 1 : 0);
    z.push_back(static_cast<uint8_t>(n));
    z.push_back(static_cast<uint8_t>(n >> 8));
    z.push_back(static_cast<uint8_t>(~n));
    z.push_back(static_cast<uint8_t>(~n >> 8));
    z.insert(z.end(), raw.begin() + static_cast<long>(at), raw.begin() + static_cast<long>(at + n));
    at += n;
  } while (at < raw.size());
  PutBe32(z, b << 16 | a);
  return z;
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
  Bytes raw;
  raw.reserve((std::size_t{width} + 1) * height);
  for (uint32_t y = 0; y < height; ++y) {  // the bitmap's rows run bottom-up
    raw.push_back(0);                       // filter type: none
    const uint8_t* row = bmp.data() + offset + stride * (height - 1 - y);
    raw.insert(raw.end(), row, row + width);
  }
  Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  Bytes ihdr;
  PutBe32(ihdr, width);
  PutBe32(ihdr, height);
  ihdr.insert(ihdr.end(), {8, 0, 0, 0, 0});  // 8-bit greyscale
  PutChunk(png, "IHDR", ihdr);
  PutChunk(png, "IDAT", StoredZlib(raw));
  PutChunk(png, "IEND", {});
  const FileWriteResult written = WriteWholeFile(pngPath, png.data(), png.size());
  if (!written.ok) message = "could not write " + pngPath + ": " + written.reason;
  return written.ok;
}
