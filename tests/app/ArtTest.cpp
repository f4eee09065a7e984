#include <gtest/gtest.h>

#include <set>

#include "app/ArtBitmaps.h"
#include "app/art/Font5x7.h"
#include "app/art/Icons.h"
#include "app/art/PixelCanvas.h"

namespace {

int CountAlpha(const std::vector<uint8_t>& rgba, uint8_t alpha) {
  int n = 0;
  for (std::size_t i = 3; i < rgba.size(); i += 4) n += rgba[i] == alpha;
  return n;
}

}  // namespace

TEST(Art, EveryToolPictureIsADistinctShapeOnAClearBackground) {
  std::set<std::vector<uint8_t>> seen;
  for (int k = 0; k < static_cast<int>(Art::Count); ++k) {
    const std::vector<uint8_t> rgba = RenderArt(static_cast<Art>(k), 24);
    ASSERT_EQ(rgba.size(), 24u * 24u * 4u);
    EXPECT_GT(CountAlpha(rgba, 255), 40) << "picture " << k << " has too little ink";
    EXPECT_GT(CountAlpha(rgba, 0), 60) << "picture " << k << " fills its whole square";
    EXPECT_TRUE(seen.insert(rgba).second) << "picture " << k << " repeats another";
  }
}

TEST(Art, DrawingIsRepeatable) {
  EXPECT_EQ(RenderArt(Art::TuningScope, 24), RenderArt(Art::TuningScope, 24));
  EXPECT_EQ(RenderSplash(), RenderSplash());
}

TEST(Art, OneDesignServesEverySize) {
  const std::vector<uint8_t> big = RenderArt(Art::AppIcon, 96);
  ASSERT_EQ(big.size(), 96u * 96u * 4u);
  // The emblem is a disc: its centre is opaque and its corners clear at
  // every size.
  for (int size : {16, 24, 32, 96}) {
    const std::vector<uint8_t> rgba = RenderArt(Art::AppIcon, size);
    EXPECT_EQ(rgba[(static_cast<std::size_t>(size / 2) * size + size / 2) * 4 + 3], 255) << size;
    EXPECT_EQ(rgba[3], 0) << size;
  }
}

TEST(Art, ThePixelGridIsCoveredExactly) {
  PixelCanvas c(4, 4, 4);
  c.FillRect(1, 1, 2, 2, Rgba{255, 0, 0, 255});
  c.FillRect(0, 0, 0.5f, 4, Rgba{0, 0, 255, 255});
  const std::vector<uint8_t> p = c.Rgba8();
  auto at = [&](int x, int y, int k) { return p[(static_cast<std::size_t>(y) * 4 + x) * 4 + k]; };
  EXPECT_EQ(at(1, 1, 0), 255);
  EXPECT_EQ(at(1, 1, 3), 255);
  EXPECT_EQ(at(3, 3, 3), 0);
  EXPECT_EQ(at(0, 2, 2), 255);  // half covered, blue
  EXPECT_EQ(at(0, 2, 3), 128);  // half covered: half alpha
}

TEST(Art, TheSplashIsOpaqueAndFullSize) {
  const std::vector<uint8_t> rgb = RenderSplash();
  EXPECT_EQ(rgb.size(), static_cast<std::size_t>(kSplashWidth) * kSplashHeight * 3);
  EXPECT_EQ(RgbImage(rgb, kSplashWidth, kSplashHeight).GetSize(),
            wxSize(kSplashWidth, kSplashHeight));
}

TEST(Art, ThePaletteStripStartsAsAGreyRamp) {
  const std::vector<uint8_t> ramp = GreyRamp();
  ASSERT_EQ(ramp.size(), 256u * 17u * 3u);
  for (int y : {0, 8, 16})
    for (int x : {0, 1, 127, 255})
      for (int k = 0; k < 3; ++k)
        EXPECT_EQ(ramp[(static_cast<std::size_t>(y) * 256 + x) * 3 + k], x);
}

TEST(Art, FontCoversCapitalsDigitsAndMarksAndShowsABoxForTheRest) {
  const std::array<uint8_t, 7> box = {0x1F, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1F};
  for (char c : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.:-?!/"))
    EXPECT_NE(Glyph5x7(c), box) << c;
  EXPECT_EQ(Glyph5x7('a'), Glyph5x7('A'));
  EXPECT_EQ(Glyph5x7('~'), box);
  EXPECT_EQ(Glyph5x7('T')[0], 0x1F);
}

TEST(Art, ToolkitImagesKeepTheAlpha) {
  const wxImage image = ArtImage(Art::Stop, 24);
  ASSERT_TRUE(image.HasAlpha());
  EXPECT_EQ(image.GetAlpha(0, 0), 0);
  EXPECT_EQ(image.GetAlpha(12, 12), 255);
  EXPECT_EQ(image.GetRed(12, 12), 255);  // the white square of the stop sign
}
