#pragma once
// The checks a picture file goes through before and after loading: its
// size, the picture its header claims (read from the bytes alone, so that a
// file from anywhere is judged before a loader allocates for it), and what
// the loader made of it.

#include <cstddef>
#include <string>

namespace picture {

enum class FaxFileCheck { Missing, TooShort, Loadable };

// Shorter than this cannot be a received fax.
inline constexpr long long kMinimumFaxFileBytes = 2048;

FaxFileCheck CheckFaxFile(const std::string& path);

enum class LoadedPicture { Usable, Empty, Invalid };

// A picture with no rows means nothing could be loaded; that is checked
// before validity, so an unreadable file reports an empty picture.
LoadedPicture JudgeLoadedPicture(int height, bool valid);

// The largest picture the receiver opens: 32,767 pixels a side, 64 million
// pixels in all (a 1280-wide fax of 50,000 rows fits).
inline constexpr long long kMaximumPictureSide = 32767;
inline constexpr long long kMaximumPicturePixels = 64LL * 1000 * 1000;

struct PictureHeaderSize {
  bool known = false;  // the header was recognised and read
  long long width = 0;
  long long height = 0;
  // Bytes the file needs for all its pixels, when the format says (an
  // uncompressed BMP); 0 when unknown.
  long long needed = 0;
};

// The size a picture file's header claims, read from its first bytes for
// the formats the receiver meets (BMP, PCX, PNG, GIF, JPEG); not known for
// any other format.
PictureHeaderSize ReadPictureHeaderSize(const std::string& path);
PictureHeaderSize PictureHeaderSizeOf(const unsigned char* bytes, std::size_t count);

enum class PictureHeaderVerdict {
  Loadable,   // nothing against loading (also: a format not read here)
  Empty,      // no pixels: a side of 0
  TooLarge,   // beyond the limits above
  Truncated,  // the file ends before the pixels it announces
};
PictureHeaderVerdict JudgePictureHeader(const PictureHeaderSize& size, long long fileBytes);
PictureHeaderVerdict JudgePictureFile(const std::string& path);

}  // namespace picture
