/*
 * Checks how a fax picture file is judged before and after it is loaded. The size on disk is
 * tested first, then the dimensions the header claims, then whether those claims allow loading,
 * and last the outcome of the load. Headers are built in memory by small helpers, so only the disk
 * size test touches files. The byte count worked out from a header is what the verdict compares
 * with the real file size.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "picture/PictureFileHeader.h"
#include "support/TempFolder.h"

namespace picture {

TEST(FaxFileCheck, SizeDecidesBeforeLoading) {
  TempFolder folder;
  folder.Write("short.dib", std::string(2047, 'x'));
  // The limit is 2048 bytes: one byte less is too short. The content is plain filler, so this
  // check goes by size alone and not by format.
  folder.Write("enough.dib", std::string(2048, 'x'));
  EXPECT_EQ(CheckFaxFile(folder / "missing.dib"), FaxFileCheck::Missing);
  EXPECT_EQ(CheckFaxFile(folder.path().string()), FaxFileCheck::Missing);  // a folder is no picture
  EXPECT_EQ(CheckFaxFile(folder / "short.dib"), FaxFileCheck::TooShort);
  EXPECT_EQ(CheckFaxFile(folder / "enough.dib"), FaxFileCheck::Loadable);
}

TEST(FaxFileCheck, AnEmptyPictureIsReportedBeforeAnInvalidOne) {
  // A zero first argument wins over the flag, so a picture with nothing in it is Empty even when
  // it is also marked as not valid.
  EXPECT_EQ(JudgeLoadedPicture(0, false), LoadedPicture::Empty);
  EXPECT_EQ(JudgeLoadedPicture(0, true), LoadedPicture::Empty);
  EXPECT_EQ(JudgeLoadedPicture(98, false), LoadedPicture::Invalid);
  EXPECT_EQ(JudgeLoadedPicture(98, true), LoadedPicture::Usable);
}

namespace {

// Takes int so that characters and hex values can be mixed in one list without narrowing errors.
// The total only pads with zeros and never shortens.
std::vector<unsigned char> Bytes(std::initializer_list<int> values, size_t total = 0) {
  std::vector<unsigned char> bytes;
  for (int v : values) bytes.push_back(static_cast<unsigned char>(v));
  if (bytes.size() < total) bytes.resize(total, 0);
  return bytes;
}

// Stores the low byte first, as BMP does: 1078 is 0x436 and becomes 36 04 00 00. The vector must
// already reach at + 4.
void Put32(std::vector<unsigned char>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(v >> (8 * i));
}

// Builds only the 54 header bytes, with no pixels behind them. The pixel offset 1078 is those 54
// plus a 256-entry colour table of 4 bytes each, and it is used for every bit depth. A negative
// height passes through the cast as its two's complement pattern.
std::vector<unsigned char> Bmp(int32_t width, int32_t height, int bits) {
  std::vector<unsigned char> b = Bytes({'B', 'M'}, 54);
  Put32(b, 10, 1078);
  Put32(b, 14, 40);
  Put32(b, 18, static_cast<uint32_t>(width));
  Put32(b, 22, static_cast<uint32_t>(height));
  b[26] = 1;
  b[28] = static_cast<unsigned char>(bits);
  return b;
}

std::vector<unsigned char> Cut(std::vector<unsigned char> bytes, size_t count) {
  bytes.resize(count);
  bytes.shrink_to_fit();  // so reading past the end is caught under the sanitizers
  return bytes;
}

}  // namespace

// Each format's header gives the size it claims; rows of BMP are padded to
// four bytes, and a top-down BMP has a negative height.
TEST(FaxFileCheck, HeadersTellThePictureSize) {
  struct Case {
    const char* name;
    std::vector<unsigned char> bytes;
    PictureHeaderSize expected;
  };
  // The last number is the file size the header implies, or 0 when it cannot be told. Three pixels
  // of 24 bits take 9 bytes, padded to 12, and two rows add 24 to the offset. The cut headers
  // still hold width and height but end before a later field is complete, so their size stays 0.
  const std::vector<Case> cases = {
      {"bmp 8 bit", Bmp(1280, 98, 8), {true, 1280, 98, 1078 + 1280 * 98}},
      {"bmp top-down", Bmp(3, -2, 24), {true, 3, 2, 1078 + 12 * 2}},
      {"bmp huge", Bmp(20000, 20000, 8), {true, 20000, 20000, 1078 + 20000LL * 20000}},
      {"bmp cut before its bit count", Cut(Bmp(1280, 98, 8), 28), {true, 1280, 98, 0}},
      {"bmp cut before its compression", Cut(Bmp(1280, 98, 8), 33), {true, 1280, 98, 0}},
      {"png", Bytes({0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                     0, 0, 0x05, 0, 0, 0, 0x09, 0x60}),
       {true, 1280, 2400, 0}},
      {"gif", Bytes({'G', 'I', 'F', '8', '9', 'a', 0x10, 0x00, 0x20, 0x00}), {true, 16, 32, 0}},
      {"pcx", Bytes({0x0a, 5, 1, 8, 0, 0, 0, 0, 0xff, 0x04, 0x61, 0x00}), {true, 1280, 98, 0}},
      {"jpeg", Bytes({0xff, 0xd8, 0xff, 0xe0, 0, 4, 0, 0, 0xff, 0xc0, 0, 11, 8, 0x09, 0x60, 0x05,
                      0x00, 1, 0, 0, 0}),
       {true, 1280, 2400, 0}},
      {"text", Bytes({'Z', 'C', 'Z', 'C', ' ', 'G', 'A', '0', '1'}), {}},
      {"too short for a bmp header", Bytes({'B', 'M', 0, 0}), {}},
  };
  for (const Case& c : cases) {
    const PictureHeaderSize size = PictureHeaderSizeOf(c.bytes.data(), c.bytes.size());
    EXPECT_EQ(size.known, c.expected.known) << c.name;
    EXPECT_EQ(size.width, c.expected.width) << c.name;
    EXPECT_EQ(size.height, c.expected.height) << c.name;
    EXPECT_EQ(size.needed, c.expected.needed) << c.name;
  }
}

TEST(FaxFileCheck, HeadersDecideWhetherToLoad) {
  struct Case {
    PictureHeaderSize size;
    long long fileBytes;
    PictureHeaderVerdict verdict;
  };
  // A file of exactly the needed size passes and one byte less is Truncated; a needed size of 0
  // skips that comparison. Either side may be at most 32767, so 32768 x 10 fails despite its few
  // pixels, while 20000 x 20000 fails on its pixel count alone. A header that is not recognised
  // does not stop the load.
  const Case cases[] = {
      {{true, 1280, 98, 126518}, 126518, PictureHeaderVerdict::Loadable},
      {{true, 1280, 98, 126518}, 126517, PictureHeaderVerdict::Truncated},
      {{true, 32767, 1953, 0}, 4096, PictureHeaderVerdict::Loadable},  // 63,993,951 pixels
      {{true, 32768, 10, 0}, 4096, PictureHeaderVerdict::TooLarge},
      {{true, 10, 32768, 0}, 4096, PictureHeaderVerdict::TooLarge},
      {{true, 20000, 20000, 0}, 4096, PictureHeaderVerdict::TooLarge},
      {{true, 8000, 8001, 0}, 4096, PictureHeaderVerdict::TooLarge},  // 64,008,000 pixels
      {{true, 0, 98, 0}, 4096, PictureHeaderVerdict::Empty},
      {{true, 1280, 0, 0}, 4096, PictureHeaderVerdict::Empty},
      {{}, 4096, PictureHeaderVerdict::Loadable},
  };
  for (const Case& c : cases)
    EXPECT_EQ(JudgePictureHeader(c.size, c.fileBytes), c.verdict)
        << c.size.width << " x " << c.size.height << ", " << c.fileBytes << " bytes";
}

}  // namespace picture
