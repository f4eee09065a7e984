#include <gtest/gtest.h>

#include <numeric>

#include "app/ImageScaling.h"

TEST(ImageScaling, TheRowsShowingAChangedBand) {
  struct Case {
    int first, last, height, scaled;
    RowRange expected;
  } cases[] = {
      {0, 2400, 2400, 635, {0, 635}},   // everything
      {0, 1, 2400, 635, {0, 1}},        // row 0 shows in output row 0 only
      {4, 5, 2400, 635, {2, 2}},        // row 4 is skipped when shrinking
      {3, 5, 2400, 635, {1, 2}},        // row 3 shows in output row 1 (1 * 2400 / 635 = 3)
      {100, 100, 2400, 635, {27, 27}},  // nothing changed
      {0, 10, 10, 40, {0, 40}},         // enlarging
      {9, 10, 10, 40, {36, 40}},       {-5, 3000, 2400, 100, {0, 100}},  // clamped to the picture
  };
  for (const Case& c : cases) {
    const RowRange r = ScaledRowsShowing(c.first, c.last, c.height, c.scaled);
    EXPECT_EQ(r.first, c.expected.first) << c.first << ".." << c.last;
    EXPECT_EQ(r.last, c.expected.last) << c.first << ".." << c.last;
  }
}

TEST(ImageScaling, ABandScalesExactlyAsTheWholePicture) {
  const int w = 37, h = 53, sw = 20, sh = 31;
  std::vector<uint8_t> source(static_cast<std::size_t>(w) * h * 3);
  std::iota(source.begin(), source.end(), 0);
  std::vector<uint8_t> whole(static_cast<std::size_t>(sw) * sh * 3);
  ScaleRowsNearest(source.data(), w, h, sw, sh, {0, sh}, whole.data());

  const RowRange band = ScaledRowsShowing(10, 30, h, sh);
  ASSERT_FALSE(band.Empty());
  std::vector<uint8_t> part(static_cast<std::size_t>(band.last - band.first) * sw * 3);
  ScaleRowsNearest(source.data(), w, h, sw, sh, band, part.data());
  EXPECT_TRUE(std::equal(part.begin(), part.end(), whole.begin() + band.first * sw * 3));
}

TEST(ImageScaling, NaturalSizeCopies) {
  std::vector<uint8_t> source(4 * 3 * 3);
  std::iota(source.begin(), source.end(), 1);
  std::vector<uint8_t> out(source.size());
  ScaleRowsNearest(source.data(), 4, 3, 4, 3, {0, 3}, out.data());
  EXPECT_EQ(out, source);
}
