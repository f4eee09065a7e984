// The received-picture file.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fax/FaxPictureFile.h"
#include "support/TempFolder.h"

namespace {

std::vector<uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint32_t Le32(const std::vector<uint8_t>& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
uint16_t Le16(const std::vector<uint8_t>& b, std::size_t at) {
  return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}

// Row r holds grey r + x (mod 256) at column x; the green and blue bytes
// differ, so the file must take the red one.
FaxImage NumberedImage() {
  FaxImage image;
  image.Create(1280, 2400);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      uint8_t* p = image.Row(y) + 3 * x;
      p[0] = static_cast<uint8_t>(y + x);
      p[1] = 7;
      p[2] = 9;
    }
  return image;
}

TEST(PictureFile, HundredRowsMakeA126518ByteBitmap) {
  TempFolder dir;
  const std::string path = dir / "99998 picture.dib";
  std::string message = "stale";
  ASSERT_TRUE(WriteBmp(path, NumberedImage(), 100, message));
  EXPECT_TRUE(message.empty());

  const auto b = ReadAll(path);
  ASSERT_EQ(b.size(), 126518u);
  EXPECT_EQ(b[0], 'B');
  EXPECT_EQ(b[1], 'M');
  EXPECT_EQ(Le32(b, 2), 126518u);
  EXPECT_EQ(Le32(b, 6), 0u);
  EXPECT_EQ(Le32(b, 10), 1078u);
  EXPECT_EQ(Le32(b, 14), 40u);
  EXPECT_EQ(Le32(b, 18), 1280u);
  EXPECT_EQ(Le32(b, 22), 98u);
  EXPECT_EQ(Le16(b, 26), 1);
  EXPECT_EQ(Le16(b, 28), 8);
  EXPECT_EQ(Le32(b, 30), 0u);
  EXPECT_EQ(Le32(b, 34), 1280u * 98);
  EXPECT_EQ(Le32(b, 38), 0u);
  EXPECT_EQ(Le32(b, 42), 0u);
  EXPECT_EQ(Le32(b, 46), 256u);
  EXPECT_EQ(Le32(b, 50), 256u);
  for (int i = 0; i < 256; ++i) {
    const std::size_t at = 54 + 4 * static_cast<std::size_t>(i);
    ASSERT_EQ(b[at], i);
    ASSERT_EQ(b[at + 1], i);
    ASSERT_EQ(b[at + 2], i);
    ASSERT_EQ(b[at + 3], 0);
  }
  // Bottom-up: the file's first row is image row 98, its last row 1.
  for (int fileRow = 0; fileRow < 98; ++fileRow) {
    const int imageRow = 98 - fileRow;
    for (int x : {0, 1, 640, 1279})
      ASSERT_EQ(b[1078 + 1280 * static_cast<std::size_t>(fileRow) + x],
                static_cast<uint8_t>(imageRow + x))
          << "file row " << fileRow << " x " << x;
  }
}

TEST(PictureFile, TooFewRowsGiveAnEmptyPicture) {
  TempFolder dir;
  std::string message;
  for (unsigned long pixy : {0ul, 1ul, 2ul}) {
    ASSERT_TRUE(WriteBmp(dir / "empty.dib", NumberedImage(), pixy, message));
    const auto b = ReadAll(dir / "empty.dib");
    ASSERT_EQ(b.size(), 1078u);
    EXPECT_EQ(Le32(b, 22), 0u);
  }
}

TEST(PictureFile, RowsTheImageLacksAreBlack) {
  TempFolder dir;
  FaxImage small;
  small.Create(1280, 10);
  for (auto& byte : small.rgb) byte = 200;
  std::string message;
  ASSERT_TRUE(WriteBmp(dir / "short.dib", small, 14, message));
  const auto b = ReadAll(dir / "short.dib");
  ASSERT_EQ(b.size(), 1078u + 1280u * 12);
  EXPECT_EQ(b[1078], 0);                       // row 12
  EXPECT_EQ(b[1078 + 1280 * 2], 0);            // row 10
  EXPECT_EQ(b[1078 + 1280 * 3], 200);          // row 9
  EXPECT_EQ(b[1078 + 1280 * 11 + 1279], 200);  // row 1
}

TEST(PictureFile, ReplacesAnOlderFileCompletely) {
  TempFolder dir;
  const std::string path = dir / "again.dib";
  std::string message;
  ASSERT_TRUE(WriteBmp(path, NumberedImage(), 400, message));
  ASSERT_TRUE(WriteBmp(path, NumberedImage(), 10, message));
  EXPECT_EQ(std::filesystem::file_size(path), 1078u + 1280u * 8);
}

TEST(PictureFile, CreatedReadableAndWritableForEveryoneLessTheUmask) {
  TempFolder dir;
  std::string message;
  const mode_t old = umask(0);
  ASSERT_TRUE(WriteBmp(dir / "open.dib", NumberedImage(), 10, message));
  umask(022);
  ASSERT_TRUE(WriteBmp(dir / "masked.dib", NumberedImage(), 10, message));
  umask(old);
  struct stat st {};
  ASSERT_EQ(stat((dir / "open.dib").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0666u);
  ASSERT_EQ(stat((dir / "masked.dib").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
}

TEST(PictureFile, MissingFolderFailsWithAMessage) {
  TempFolder dir;
  const std::string path = dir / "no such folder/picture.dib";
  std::string message;
  EXPECT_FALSE(WriteBmp(path, NumberedImage(), 100, message));
  EXPECT_NE(message.find(path), std::string::npos) << message;
  EXPECT_FALSE(std::filesystem::exists(path));
}

// Folders nobody may create files in, root included: one that is really a
// file, and the kernel's own /proc.
TEST(PictureFile, UnwritableFolderFails) {
  TempFolder dir;
  std::ofstream(dir / "plain file") << "x";
  std::vector<std::string> paths = {dir / "plain file/picture.dib"};
  if (std::filesystem::exists("/proc/self")) paths.push_back("/proc/stormglass-picture.dib");
  for (const std::string& path : paths) {
    std::string message;
    EXPECT_FALSE(WriteBmp(path, NumberedImage(), 100, message)) << path;
    EXPECT_NE(message.find(path), std::string::npos) << message;
  }
}

// A name that is taken by something other than a file (here a pipe, as
// /dev/full would be a device) is left alone, with a message.
TEST(PictureFile, ANameTakenByAPipeFailsWithAMessage) {
  TempFolder folder;
  const std::string path = folder / "fax.dib";
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  std::string message;
  EXPECT_FALSE(WriteBmp(path, NumberedImage(), 100, message));
  EXPECT_EQ(message, "Could not create the picture file " + path + ": it is not a regular file");
  EXPECT_TRUE(std::filesystem::is_fifo(path));
}

}  // namespace
