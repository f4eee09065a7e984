// PNG files through libpng: grey kept exact, colour kept exact, text chunks,
// real compression, and failures that leave the file as it was.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "picture/PngWrite.h"
#include "support/TempFolder.h"

namespace {

using picture::PngContents;
using picture::PngText;
using picture::RgbPicture;

// Every grey level, in a picture of odd size.
RgbPicture AllGreys() {
  // 37 x 11 gives 407 pixels, more than the 256 levels, so the running index modulo 256 reaches
  // each level at least once.
  RgbPicture p(37, 11);
  for (int y = 0; y < p.Height(); ++y)
    for (int x = 0; x < p.Width(); ++x) {
      const auto v = static_cast<uint8_t>((x + 37 * y) % 256);
      p.Set(x, y, {v, v, v});
    }
  return p;
}

std::vector<uint8_t> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A failed read is recorded with its message but does not stop the test, so callers then compare
// against whatever contents were filled in.
PngContents Decoded(const std::vector<uint8_t>& png) {
  PngContents contents;
  std::string message;
  EXPECT_TRUE(picture::ReadPng(png, contents, message)) << message;
  return contents;
}

}  // namespace

// Grey pictures become greyscale PNGs, anything else RGB; the pixels and the
// texts come back as written.
TEST(PngWrite, PixelsAndTextsComeBackExactly) {
  RgbPicture colour = AllGreys();
  // Only the very last pixel is coloured, so a test for grey that stopped early would wrongly
  // write this picture as greyscale.
  colour.Set(36, 10, {1, 2, 3});
  RgbPicture onePixel(1, 1);
  onePixel.Set(0, 0, {200, 200, 200});
  const std::vector<PngText> texts = {{picture::kPngTitle, "NORFOLK RADIO"},
                                      {picture::kPngCreationTime, "2026-12-17 23:15 UTC"},
                                      {picture::kPngComment, "120 lpm, IOC 576"}};
  const struct {
    const char* name;
    RgbPicture picture;
    bool grey;
    std::vector<PngText> texts;
  } cases[] = {{"every grey level", AllGreys(), true, texts},
               {"one colour pixel", colour, false, texts},
               {"1 x 1", onePixel, true, {}}};
  for (const auto& c : cases) {
    std::vector<uint8_t> png;
    std::string message;
    ASSERT_TRUE(picture::EncodePng(c.picture, c.texts, png, message)) << c.name << message;
    // Byte 25 follows the 8-byte signature, the 8 bytes of chunk length and type, 4 each for width
    // and height, and 1 for the bit depth. The value is 0 for greyscale and 2 for RGB.
    EXPECT_EQ(png[25], c.grey ? 0 : 2) << c.name;  // the colour type in the header
    const PngContents back = Decoded(png);
    EXPECT_EQ(back.grey, c.grey) << c.name;
    EXPECT_TRUE(back.picture == c.picture) << c.name;
    // ASSERT rather than EXPECT, because the loop below indexes back.texts by the expected count.
    ASSERT_EQ(back.texts.size(), c.texts.size()) << c.name;
    for (std::size_t i = 0; i < c.texts.size(); ++i) {
      EXPECT_EQ(back.texts[i].key, c.texts[i].key);
      EXPECT_EQ(back.texts[i].value, c.texts[i].value);
    }
  }
}

// A grey buffer with padded rows is written without its padding.
TEST(PngWrite, GreyRowsWithPadding) {
  const int width = 5, height = 3;
  const std::size_t stride = 8;
  // The three padding bytes in each row are 238, while real pixels reach only 10 * 4 + 2 = 42, so
  // padding that slipped into the picture would stand out.
  std::vector<uint8_t> grey(stride * height, 0xEE);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) grey[y * stride + x] = static_cast<uint8_t>(10 * x + y);
  std::vector<uint8_t> png;
  std::string message;
  ASSERT_TRUE(picture::EncodeGreyPng(grey.data(), width, height, stride, {}, png, message));
  const PngContents back = Decoded(png);
  ASSERT_EQ(back.picture.Width(), width);
  ASSERT_EQ(back.picture.Height(), height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) EXPECT_EQ(back.picture.At(x, y).blue, 10 * x + y);
}

// A chart-like picture (large plain areas, lines) takes a fraction of its
// raw size: the pixels are compressed, not stored.
TEST(PngWrite, PixelsAreCompressed) {
  RgbPicture chart(1280, 240);
  for (int y = 0; y < chart.Height(); ++y)
    for (int x = 0; x < chart.Width(); ++x) {
      const uint8_t v = (x % 80 == 0 || y % 40 == 0) ? 0 : 255;
      chart.Set(x, y, {v, v, v});
    }
  std::vector<uint8_t> png;
  std::string message;
  ASSERT_TRUE(picture::EncodePng(chart, {}, png, message)) << message;
  // 1280 x 240 is 307200 pixels, one raw byte each in greyscale, so the file must stay below 15360
  // bytes.
  EXPECT_LT(png.size(), chart.PixelCount() / 20);
  EXPECT_TRUE(Decoded(png).picture == chart);
}

TEST(PngWrite, RefusedPicturesAndKeys) {
  // Each row breaks a single rule: a picture must have pixels, and a key needs 1 to 79 printable
  // characters without leading or doubled spaces. The last field is only a part of the message, so
  // its wording around that may vary.
  const struct {
    const char* name;
    RgbPicture picture;
    std::vector<PngText> texts;
    const char* says;
  } cases[] = {
      {"empty", RgbPicture(), {}, "empty picture"},
      {"empty key", AllGreys(), {{"", "x"}}, "not a PNG text key"},
      {"80-character key", AllGreys(), {{std::string(80, 'k'), "x"}}, "not a PNG text key"},
      {"leading space", AllGreys(), {{" Title", "x"}}, "not a PNG text key"},
      {"double space", AllGreys(), {{"Creation  Time", "x"}}, "not a PNG text key"},
      {"control character", AllGreys(), {{"Ti\ntle", "x"}}, "not a PNG text key"},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> png{1, 2, 3};
    std::string message;
    EXPECT_FALSE(picture::EncodePng(c.picture, c.texts, png, message)) << c.name;
    EXPECT_NE(message.find(c.says), std::string::npos) << c.name << ": " << message;
  }
}

// Files: written whole; a failure names the file and leaves what was there.
TEST(PngWrite, FilesAreWrittenWholeOrNotAtAll) {
  TempFolder folder;
  const std::string path = folder / "chart.png";
  std::string message;
  ASSERT_TRUE(picture::WritePng(path, AllGreys(), {{picture::kPngTitle, "X"}}, message)) << message;
  const std::vector<uint8_t> first = FileBytes(path);
  EXPECT_TRUE(Decoded(first).picture == AllGreys());

  // An empty picture cannot be encoded, and the file from the first write must keep its bytes
  // although the same path was given.
  EXPECT_FALSE(picture::WritePng(path, RgbPicture(), {}, message));
  EXPECT_NE(message.find(path), std::string::npos) << message;
  EXPECT_EQ(FileBytes(path), first);

  const std::string missing = folder / "no such folder/chart.png";
  EXPECT_FALSE(picture::WritePng(missing, AllGreys(), {}, message));
  EXPECT_NE(message.find(missing), std::string::npos) << message;

  std::filesystem::create_directory(folder / "a folder.png");
  // The PNG bytes from above merely serve as 16 grey pixels; their values do not matter, because
  // the target is a folder and the write has to fail.
  EXPECT_FALSE(picture::WriteGreyPng(folder / "a folder.png", first.data(), 4, 4, 4, {}, message));
  EXPECT_TRUE(std::filesystem::is_directory(folder / "a folder.png"));
  // Only chart.png and the folder may remain. A temporary file left behind by one of the failed
  // writes would make it three.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 2);
}

// Damaged files are refused with a message, never read past their end.
TEST(PngWrite, DamagedFilesAreRefusedWhenRead) {
  std::vector<uint8_t> png;
  std::string message;
  ASSERT_TRUE(picture::EncodePng(AllGreys(), {}, png, message));
  // The cuts leave nothing, the signature alone, an unfinished header chunk (which would end at
  // byte 33), and a file without its 12-byte end chunk and the 8 bytes before it. The last has a
  // complete header, so it can only be refused while the later data is being read.
  for (std::size_t keep : {std::size_t{0}, std::size_t{8}, std::size_t{30}, png.size() - 20}) {
    const std::vector<uint8_t> cut(png.begin(), png.begin() + static_cast<long>(keep));
    PngContents contents;
    EXPECT_FALSE(picture::ReadPng(cut, contents, message)) << keep;
    EXPECT_FALSE(message.empty());
  }
}
