// corvo-decode's PNG copy of a received bitmap, refusing bitmaps whose
// header promises more than the file holds.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "cli/PngFile.h"
#include "support/TempFolder.h"

namespace {

void PutLe32(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
}

// An 8-bit bitmap header for `width` x `height` with 64 bytes of pixels
// after it, as many as a 4 x 16 picture needs.
std::string Bitmap(std::uint32_t width, std::uint32_t height) {
  std::string bytes(54 + 64, '\x40');
  bytes[0] = 'B';
  bytes[1] = 'M';
  PutLe32(bytes, 10, 54);
  PutLe32(bytes, 18, width);
  PutLe32(bytes, 22, height);
  bytes[28] = 8;
  return bytes;
}

}  // namespace

TEST(PngFile, ACopyOfABitmapThatFitsItsFile) {
  TempFolder folder;
  folder.Write("fits.bmp", Bitmap(4, 16));
  std::string message;
  EXPECT_TRUE(WritePngFromBmp(folder / "fits.bmp", folder / "fits.png", message)) << message;
  EXPECT_EQ(folder.Read("fits.png").substr(1, 3), "PNG");
}

// Widths whose rows, padded to four bytes, overflow 32 bits, and sizes one
// row or one byte beyond the file.
TEST(PngFile, ABitmapLargerThanItsFileIsRefused) {
  const struct {
    std::uint32_t width, height;
  } cases[] = {{0xFFFFFFFF, 1}, {0xFFFFFFFE, 1}, {0xFFFFFFFD, 2},
               {4, 17},         {65, 1},         {8, 0x80000000}};
  for (const auto& c : cases) {
    TempFolder folder;
    folder.Write("big.bmp", Bitmap(c.width, c.height));
    std::string message;
    EXPECT_FALSE(WritePngFromBmp(folder / "big.bmp", folder / "big.png", message))
        << c.width << " x " << c.height;
    EXPECT_NE(message.find("truncated bitmap"), std::string::npos) << message;
    EXPECT_FALSE(std::filesystem::exists(folder / "big.png"));
  }
}
