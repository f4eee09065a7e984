// The generators' own picture format: binary PGM in and out, and clear
// refusals of anything else.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "CaseName.h"
#include "siggen/Pgm.h"

namespace {

std::filesystem::path TempFile(const std::string& name) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("sg_pgm_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  return dir / name;
}

std::string WriteBytes(const std::string& name, const std::string& bytes) {
  const auto path = TempFile(name);
  std::ofstream(path, std::ios::binary) << bytes;
  return path.string();
}

TEST(PgmTest, RoundTripKeepsEveryPixel) {
  siggen::GreyImage image;
  image.width = 3;
  image.height = 2;
  image.pixels = {0, 10, 255, 128, 7, 200};
  const auto path = TempFile("round.pgm").string();
  std::string error;
  ASSERT_TRUE(siggen::WritePgm(path, image, error)) << error;
  EXPECT_TRUE(siggen::LooksLikePgm(path));
  siggen::GreyImage back;
  ASSERT_TRUE(siggen::ReadPgm(path, back, error)) << error;
  EXPECT_EQ(back.width, 3);
  EXPECT_EQ(back.height, 2);
  EXPECT_EQ(back.pixels, image.pixels);
  EXPECT_EQ(back.At(2, 1), 200);
}

TEST(PgmTest, HeaderCommentsAreSkipped) {
  const auto path =
      WriteBytes("comment.pgm", std::string("P5\n# made by hand\n2 1\n255\n\x01\x02"));
  siggen::GreyImage image;
  std::string error;
  ASSERT_TRUE(siggen::ReadPgm(path, image, error)) << error;
  EXPECT_EQ(image.pixels, (std::vector<std::uint8_t>{1, 2}));
}

struct BadFile {
  const char* name;
  const char* bytes;
  const char* complaint;
};
class BadPgmTest : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadPgmTest, IsRefusedWithAReasonAndLeavesThePictureAlone) {
  const auto path = WriteBytes(std::string(GetParam().name) + ".pgm", GetParam().bytes);
  siggen::GreyImage image;
  image.width = 1;
  image.height = 1;
  image.pixels = {42};
  std::string error;
  EXPECT_FALSE(siggen::ReadPgm(path, image, error));
  EXPECT_NE(error.find(GetParam().complaint), std::string::npos) << error;
  EXPECT_EQ(image.pixels, std::vector<std::uint8_t>{42});
}

INSTANTIATE_TEST_SUITE_P(Files, BadPgmTest,
                         ::testing::Values(BadFile{"ascii", "P2\n1 1\n255\n0\n",
                                                   "not a binary PGM"},
                                           BadFile{"text", "hello", "not a binary PGM"},
                                           BadFile{"sixteen", "P5\n1 1\n65535\n\x00\x00", "8-bit"},
                                           BadFile{"short", "P5\n4 4\n255\nabc", "shorter"},
                                           BadFile{"huge", "P5\n1000000 1000000\n255\nabc",
                                                   "shorter"},
                                           BadFile{"header", "P5\n4 x\n255\n", "damaged"},
                                           BadFile{"zero", "P5\n0 4\n255\n", "damaged"}),
                         CaseName<BadFile>);

TEST(PgmTest, MissingFileIsNamed) {
  siggen::GreyImage image;
  std::string error;
  EXPECT_FALSE(siggen::ReadPgm("/nonexistent/picture.pgm", image, error));
  EXPECT_NE(error.find("/nonexistent/picture.pgm"), std::string::npos);
  EXPECT_FALSE(siggen::LooksLikePgm("/nonexistent/picture.pgm"));
}

}  // namespace
