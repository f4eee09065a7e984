// Any bytes as the start of a picture file: the size its header claims
// (picture::PictureHeaderSizeOf and the file reader) and the decision made
// from it before any loader allocates. What must hold:
// - the file reader and the bytes reader agree, and so do the two verdicts;
// - a size is known only behind a format's signature (BMP, PNG, GIF, JPEG,
//   PCX), and an unknown one is all zero and left to the loader;
// - a picture let through has 1 to 32,767 pixels a side and at most 64
//   million in all, whatever the header says;
// - each refusal has its reason: a side of 0 or less, a side or area
//   beyond the limits, pixels announced past the end of the file.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "picture/PictureFileHeader.h"
#include "support/FuzzFile.h"
#include "support/Require.h"

namespace {

using picture::PictureHeaderSize;
using picture::PictureHeaderVerdict;

// The file reader looks at no more than this.
constexpr std::size_t kHeadBytes = 64 * 1024;

bool Same(const PictureHeaderSize& a, const PictureHeaderSize& b) {
  return a.known == b.known && a.width == b.width && a.height == b.height && a.needed == b.needed;
}

bool HasSignature(const std::uint8_t* b, std::size_t n) {
  const auto starts = [b, n](const char* text, std::size_t length) {
    return n >= length && std::memcmp(b, text, length) == 0;
  };
  return starts("BM", 2) || starts("\x89PNG\r\n\x1a\n", 8) || starts("GIF87a", 6) ||
         starts("GIF89a", 6) || starts("\xff\xd8", 2) || (n >= 3 && b[0] == 0x0a && b[2] == 1);
}

void CheckVerdict(const PictureHeaderSize& s, long long fileBytes, PictureHeaderVerdict verdict) {
  const bool positive = s.width > 0 && s.height > 0;
  const bool withinLimits = positive && s.width <= picture::kMaximumPictureSide &&
                            s.height <= picture::kMaximumPictureSide &&
                            s.width * s.height <= picture::kMaximumPicturePixels;
  switch (verdict) {
    case PictureHeaderVerdict::Loadable:
      Require(!s.known || withinLimits, "a picture let through is within the limits");
      Require(!s.known || s.needed <= 0 || s.needed <= fileBytes,
              "a picture let through has the bytes it announces");
      break;
    case PictureHeaderVerdict::Empty:
      Require(s.known && !positive, "empty only for a side of 0 or less");
      break;
    case PictureHeaderVerdict::TooLarge:
      Require(s.known && positive && !withinLimits, "too large only beyond the limits");
      break;
    case PictureHeaderVerdict::Truncated:
      Require(s.known && withinLimits && s.needed > fileBytes,
              "truncated only when the pixels lie past the end");
      break;
    default:
      Require(false, "one of the four verdicts");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const PictureHeaderSize fromBytes =
      picture::PictureHeaderSizeOf(data, std::min(size, kHeadBytes));
  const long long fileBytes = static_cast<long long>(size);
  const PictureHeaderVerdict verdict = picture::JudgePictureHeader(fromBytes, fileBytes);

  const FuzzFile input(data, size);
  Require(Same(picture::ReadPictureHeaderSize(input.Path()), fromBytes),
          "the file reads as its first bytes");
  Require(picture::JudgePictureFile(input.Path()) == verdict, "the file is judged as its bytes");

  if (fromBytes.known) {
    Require(HasSignature(data, size), "a size is known only behind a format's signature");
    constexpr long long kField = 1LL << 32;  // no header field is wider
    Require(fromBytes.width > -kField && fromBytes.width < kField && fromBytes.height > -kField &&
                fromBytes.height < kField,
            "the sides are what a header field can hold");
  } else {
    Require(Same(fromBytes, PictureHeaderSize{}), "an unknown size is all zero");
    Require(verdict == PictureHeaderVerdict::Loadable, "an unknown format is left to the loader");
  }
  CheckVerdict(fromBytes, fileBytes, verdict);
  return 0;
}
