// The picture scores the measurements rest on.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "measure/FaxChainRun.h"

namespace {

using enhancedfax::AlignedCorrelation;
using enhancedfax::PictureCorrelation;
using Picture = std::vector<std::uint8_t>;

constexpr int kWidth = enhancedfax::ReceivedFax::kWidth;

// Rows of black and white pixels at random, so that no shift but the true
// one fits.
Picture Bars(int rows) {
  std::mt19937 random(3);
  Picture p(static_cast<std::size_t>(rows) * kWidth);
  for (auto& v : p) v = random() % 2 == 0 ? 0 : 255;
  return p;
}

Picture Inverted(Picture p) {
  for (auto& v : p) v = static_cast<std::uint8_t>(255 - v);
  return p;
}

TEST(PictureCorrelation, ScoresLikenessFromMinusOneToOne) {
  const Picture bars = Bars(4);
  EXPECT_DOUBLE_EQ(PictureCorrelation(bars, bars), 1.0);
  EXPECT_DOUBLE_EQ(PictureCorrelation(bars, Inverted(bars)), -1.0);
  Picture brighter = bars;
  for (auto& v : brighter) v = static_cast<std::uint8_t>(v / 2 + 20);  // contrast and level
  EXPECT_NEAR(PictureCorrelation(bars, brighter), 1.0, 1e-12);
}

TEST(PictureCorrelation, FlatOrEmptyPicturesScoreZero) {
  const Picture bars = Bars(2);
  EXPECT_EQ(PictureCorrelation(bars, Picture(bars.size(), 128)), 0.0);
  EXPECT_EQ(PictureCorrelation({}, bars), 0.0);
}

TEST(PictureCorrelation, ComparesTheCommonLength) {
  const Picture bars = Bars(3);
  const Picture twoRows(bars.begin(), bars.begin() + 2 * kWidth);
  EXPECT_DOUBLE_EQ(PictureCorrelation(bars, twoRows), 1.0);
}

struct Shift {
  int rows, columns;
};

class AlignedPictures : public testing::TestWithParam<Shift> {};

// A picture that starts some pixels later or earlier is found again, where
// the plain correlation is lost.
TEST_P(AlignedPictures, FindTheirCommonStart) {
  const Picture bars = Bars(6);
  const long shift = static_cast<long>(GetParam().rows) * kWidth + GetParam().columns;
  Picture moved;
  if (shift < 0) moved.assign(static_cast<std::size_t>(-shift), 77);  // a late start
  moved.insert(moved.end(), bars.begin() + std::max(shift, 0L), bars.end());
  EXPECT_LT(PictureCorrelation(bars, moved), 0.5);
  EXPECT_DOUBLE_EQ(AlignedCorrelation(bars, moved), 1.0);
}

INSTANTIATE_TEST_SUITE_P(Shifts, AlignedPictures,
                         testing::Values(Shift{0, 3}, Shift{0, -5}, Shift{1, 0}, Shift{-1, 64},
                                         Shift{1, -64}));

TEST(AlignedPictures, GoNoFurtherThanAsked) {
  const Picture bars = Bars(6);
  const Picture moved(bars.begin() + 2 * kWidth + 65, bars.end());
  EXPECT_LT(AlignedCorrelation(bars, moved), 0.5);
  EXPECT_DOUBLE_EQ(AlignedCorrelation(bars, moved, 2, 65), 1.0);
}

}  // namespace
