/*
 * Judges a picture file by its length and its first 64 KiB, without decoding pixels.
 * JudgePictureFile reads the head, PictureHeaderSizeOf recognises the format by its signature and
 * extracts the claimed size, and JudgePictureHeader weighs that against the limits and the file's
 * length. A header that is not recognised is not refused: it stays unknown and counts as Loadable,
 * as does a file that cannot be opened. The functions share no state.
 */
#include "picture/PictureFileHeader.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

namespace picture {

FaxFileCheck CheckFaxFile(const std::string& path) {
  std::error_code ec;
  // With an error code passed in, a failing lookup gives false instead of throwing; a directory
  // also counts as Missing.
  if (!std::filesystem::is_regular_file(path, ec)) return FaxFileCheck::Missing;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || static_cast<long long>(size) < kMinimumFaxFileBytes) return FaxFileCheck::TooShort;
  return FaxFileCheck::Loadable;
}

LoadedPicture JudgeLoadedPicture(int height, bool valid) {
  if (height == 0) return LoadedPicture::Empty;
  if (!valid) return LoadedPicture::Invalid;
  return LoadedPicture::Usable;
}

namespace {

long long Little16(const unsigned char* p) {
  return p[0] | (p[1] << 8);
}
long long Little32Signed(const unsigned char* p) {
  // Assembled unsigned, because shifting a byte of 0x80 or more by 24 does not fit an int; the
  // cast then restores the sign, so FF FF FF FF gives -1.
  const uint32_t v = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                     (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
  return static_cast<int32_t>(v);
}
long long Big32(const unsigned char* p) {
  return (static_cast<long long>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}
long long Big16(const unsigned char* p) {
  return (p[0] << 8) | p[1];
}

// JPEG: the first start-of-frame segment carries the height and width.
PictureHeaderSize JpegSize(const unsigned char* b, std::size_t n) {
  std::size_t i = 2;
  // The furthest byte read below is b[i + 8], the low byte of a frame's width.
  while (i + 9 < n) {
    if (b[i] != 0xFF) return {};
    const unsigned char marker = b[i + 1];
    // A marker may be preceded by any number of 0xFF fill bytes.
    if (marker == 0xFF) {
      ++i;
      continue;
    }
    const bool frame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) return {true, Big16(b + i + 7), Big16(b + i + 5)};
    if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
      i += 2;
      continue;
    }
    // The stored length includes its own two bytes but not the marker's: 16 moves on by 18. Even a
    // length of 0 advances, so the loop ends.
    i += 2 + static_cast<std::size_t>(Big16(b + i + 2));
  }
  return {};
}

}  // namespace

PictureHeaderSize PictureHeaderSizeOf(const unsigned char* b, std::size_t n) {
  if (n >= 26 && b[0] == 'B' && b[1] == 'M') {
    if (Little32Signed(b + 14) == 12) return {true, Little16(b + 18), Little16(b + 20)};
    // A negative height marks rows stored top-down.
    const long long width = std::llabs(Little32Signed(b + 18));
    const long long height = std::llabs(Little32Signed(b + 22));
    // The bytes the pixels need are known only from a header that goes on
    // to say the pixels are uncompressed; a shorter one gives the size alone.
    long long needed = 0;
    if (n >= 34 && Little32Signed(b + 30) == 0) {
      const long long bits = Little16(b + 28);
      if (bits > 0 && width <= kMaximumPictureSide && height <= kMaximumPictureSide) {
        // BMP rows are padded to 4 bytes: 10 pixels of 24 bits are 240 bits, which take 32 bytes.
        const long long rowBytes = (width * bits + 31) / 32 * 4;
        needed = Little32Signed(b + 10) + rowBytes * height;
      }
    }
    return {true, width, height, needed};
  }
  if (n >= 24 && std::memcmp(b, "\x89PNG\r\n\x1a\n", 8) == 0 && std::memcmp(b + 12, "IHDR", 4) == 0)
    return {true, Big32(b + 16), Big32(b + 20)};
  if (n >= 10 && (std::memcmp(b, "GIF87a", 6) == 0 || std::memcmp(b, "GIF89a", 6) == 0))
    return {true, Little16(b + 6), Little16(b + 8)};
  if (n >= 4 && b[0] == 0xFF && b[1] == 0xD8) return JpegSize(b, n);
  if (n >= 12 && b[0] == 0x0A && b[1] <= 5 && b[2] == 1) {
    // The corners are inclusive: 0 to 1279 is 1280 pixels.
    const long long width = Little16(b + 8) - Little16(b + 4) + 1;
    const long long height = Little16(b + 10) - Little16(b + 6) + 1;
    return {true, width, height, 0};
  }
  return {};
}

PictureHeaderSize ReadPictureHeaderSize(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return {};
  std::vector<unsigned char> head(64 * 1024);
  file.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
  return PictureHeaderSizeOf(head.data(), static_cast<std::size_t>(file.gcount()));
}

PictureHeaderVerdict JudgePictureHeader(const PictureHeaderSize& size, long long fileBytes) {
  if (!size.known) return PictureHeaderVerdict::Loadable;
  if (size.width <= 0 || size.height <= 0) return PictureHeaderVerdict::Empty;
  // The sides are tested first, so the product is formed only from values too small to overflow.
  if (size.width > kMaximumPictureSide || size.height > kMaximumPictureSide ||
      size.width * size.height > kMaximumPicturePixels)
    return PictureHeaderVerdict::TooLarge;
  if (size.needed > 0 && fileBytes < size.needed) return PictureHeaderVerdict::Truncated;
  return PictureHeaderVerdict::Loadable;
}

PictureHeaderVerdict JudgePictureFile(const std::string& path) {
  std::error_code ec;
  const auto bytes = std::filesystem::file_size(path, ec);
  return JudgePictureHeader(ReadPictureHeaderSize(path), ec ? 0 : static_cast<long long>(bytes));
}

}  // namespace picture
