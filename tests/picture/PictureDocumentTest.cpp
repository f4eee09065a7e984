// The document: undo, grey map, palettes and the tonal tools.

#include "picture/PictureDocument.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PictureTestPictures.h"
#include "picture/TonalTools.h"

namespace {

using picture::Palette;
using picture::PictureDocument;
using picture::Rgb;
using picture::RgbPicture;
using picture_test::GreyPicture;

Palette Uniform(Rgb c) {
  Palette p{};
  p.fill(c);
  return p;
}

TEST(PictureDocumentUndo, NewDocumentIsBlackWithoutUndoAndAGreyRamp) {
  // A new picture has no undo copy, so RestoreBuffer must return false, unlike after Open.
  PictureDocument doc;
  doc.NewPicture();
  EXPECT_EQ(doc.Width(), 1280);
  EXPECT_EQ(doc.Height(), 2400);
  EXPECT_EQ(doc.Picture(), RgbPicture(1280, 2400));
  EXPECT_FALSE(doc.BufferSaved());
  EXPECT_FALSE(doc.RestoreBuffer());
  for (int i = 0; i < 256; ++i) {
    const auto v = static_cast<uint8_t>(i);
    EXPECT_EQ(doc.RgbPalette()[i], (Rgb{v, v, v})) << i;
  }
}

TEST(PictureDocumentUndo, OpenEnablesUndoWhichRestoresThePictureAsLoaded) {
  const RgbPicture loaded = GreyPicture(5, 3, [](int x, int y) { return 30 * x + y; });
  PictureDocument doc;
  doc.Open(loaded);
  // Open itself stores a copy, before any edit, and SaveX and SaveY give that copy's size.
  // RestoreBuffer uses the copy up, so the second call below returns false.
  EXPECT_TRUE(doc.BufferSaved());
  EXPECT_EQ(doc.SaveX(), 5);
  EXPECT_EQ(doc.SaveY(), 3);
  ASSERT_TRUE(doc.TurnRight());
  ASSERT_TRUE(doc.RestoreBuffer());
  EXPECT_EQ(doc.Picture(), loaded);
  EXPECT_FALSE(doc.BufferSaved());
  EXPECT_FALSE(doc.RestoreBuffer());
}

TEST(PictureDocumentUndo, UndoRestoresThePictureBeforeTheSecondEditOnly) {
  const RgbPicture loaded = GreyPicture(4, 6, [](int x, int y) { return 10 * x + 40 * y; });
  PictureDocument doc;
  doc.Open(loaded);
  ASSERT_TRUE(doc.TurnLeft());
  const RgbPicture afterFirst = doc.Picture();
  ASSERT_TRUE(doc.CleanUp());
  // Without a visible change from CleanUp, the undo check below would pass even if RestoreBuffer
  // did nothing.
  ASSERT_NE(doc.Picture(), afterFirst);
  ASSERT_TRUE(doc.RestoreBuffer());
  EXPECT_EQ(doc.Picture(), afterFirst);
  // The 4 x 6 picture was 6 x 4 after the turn, when the second copy was made. These sizes can
  // still be read after the copy has been used.
  EXPECT_EQ(doc.SaveX(), 6);
  EXPECT_EQ(doc.SaveY(), 4);
}

// Edits that change nothing return false and leave the real undo in place.
TEST(PictureDocumentUndo, EditsThatChangeNothingKeepTheUndoCopy) {
  const RgbPicture loaded = GreyPicture(7, 5, [](int x, int y) { return 20 * x + 3 * y; });
  struct Case {
    std::string name;
    std::function<bool(PictureDocument&)> edit;
  };
  // Each edit is reduced to one bool that is true when the picture changed. Justify and FixBreak
  // report through their own result types, so their lambdas translate.
  const std::vector<Case> cases = {
      {"justify at column 0", [](PictureDocument& d) {
         return d.Justify(0) != picture::JustifyResult::kUnchanged;
       }},
      {"justify past the right edge", [](PictureDocument& d) {
         return d.Justify(d.Width()) != picture::JustifyResult::kUnchanged;
       }},
      {"trim to a click without a drag", [](PictureDocument& d) { return d.TrimTo({3, 2, 0, 0}); }},
      {"trim outside the picture", [](PictureDocument& d) { return d.TrimTo({50, 50, 9, 9}); }},
      {"trim to the whole picture", [](PictureDocument& d) { return d.TrimTo({-1, -1, 99, 99}); }},
      {"trim end at row 0", [](PictureDocument& d) { return d.TrimEnd(0); }},
      {"trim end below the last row", [](PictureDocument& d) { return d.TrimEnd(d.Height() + 3); }},
      {"fix break pressed below the picture",
       [](PictureDocument& d) { return d.FixBreak({2, d.Height()}, {4, d.Height()}).changed; }},
      {"fix break on row 0", [](PictureDocument& d) { return d.FixBreak({2, 0}, {4, 0}).changed; }},
      {"a palette that gives every pixel its colour again",
       [](PictureDocument& d) { return d.PunchPalette(picture::GreyRampPalette()); }},
      {"clean up a second time", [](PictureDocument& d) { return d.CleanUp(); }},
  };
  for (const Case& c : cases) {
    PictureDocument doc;
    doc.Open(loaded);
    // Two turns make the undo copy the once-turned 5 x 7 picture while the current one is 7 x 5,
    // so an undo copy overwritten by the edit would differ in size.
    ASSERT_TRUE(doc.TurnRight());
    ASSERT_TRUE(doc.TurnRight());
    // This case needs a picture that is already cleaned. It is picked out by its name, so the text
    // here and in the table must stay equal. The staircase turns 20 into 10 and 10 into 0, so the
    // second CleanUp can only change nothing if it starts from the greys kept in the map, not from
    // the cleaned pixels.
    if (c.name == "clean up a second time") {
      ASSERT_TRUE(doc.CleanUp());
    }
    const RgbPicture before = doc.Picture();
    // RestoreBuffer uses up the undo copy, so it runs on a copy of the document; the original
    // keeps its undo for the checks after the edit.
    const RgbPicture undo = [&] {
      PictureDocument copy = doc;
      copy.RestoreBuffer();
      return copy.Picture();
    }();
    EXPECT_FALSE(c.edit(doc)) << c.name;
    EXPECT_EQ(doc.Picture(), before) << c.name;
    ASSERT_TRUE(doc.BufferSaved()) << c.name;
    ASSERT_TRUE(doc.RestoreBuffer());
    EXPECT_EQ(doc.Picture(), undo) << c.name;
  }
}

// Independent of the tool's own table: the ranges of the staircase.
TEST(PictureDocumentTonal, CleanUpMapsEveryGreyValueByTheStaircase) {
  struct Step {
    int from;
    int to;
    int becomes;  // -1: unchanged
  };
  const Step steps[] = {{0, 19, 0},     {20, 39, 10},   {40, 59, 40},   {60, 79, 70},
                        {80, 139, -1},  {140, 159, 160}, {160, 199, 215}, {200, 219, 240},
                        {220, 255, 255}};
  PictureDocument doc;
  // Pixel x has grey x, so one row holds all 256 levels and At(v, 0) shows what became of grey v.
  doc.Open(GreyPicture(256, 1, [](int x, int) { return x; }));
  ASSERT_TRUE(doc.CleanUp());
  int checked = 0;
  for (const Step& s : steps) {
    for (int v = s.from; v <= s.to; ++v, ++checked) {
      const auto want = static_cast<uint8_t>(s.becomes < 0 ? v : s.becomes);
      EXPECT_EQ(doc.Picture().At(v, 0), (Rgb{want, want, want})) << "grey " << v;
      // CleanUp also leaves the staircase in the document's palette, not only in the pixels.
      EXPECT_EQ(doc.RgbPalette()[v], (Rgb{want, want, want})) << "palette " << v;
    }
  }
  // Guards the table above: a range left out or cut short would lower the count and leave greys
  // untested.
  EXPECT_EQ(checked, 256);
  EXPECT_EQ(doc.Picture().At(100, 0).red, 100);
  EXPECT_EQ(doc.Picture().At(150, 0).red, 160);
  EXPECT_EQ(doc.Picture().At(230, 0).red, 255);
}

// A grey v becomes 256 times the number of counted pixels at or below v, divided by all counted
// pixels, truncated and held at 255. Greys 0 and 9 are not counted. For 10, 20, 30, 30 the running
// counts 1, 2 and 4 of 4 give 64, 128 and 256, the last held at 255.
TEST(PictureDocumentTonal, HistogramEqualisationCases) {
  struct Case {
    std::string name;
    std::vector<int> pixels;
    std::vector<int> want;
  };
  const std::vector<Case> cases = {
      // Nothing counted: every mapping is 0, so 9 becomes 0.
      {"only 0 and 9", {0, 9, 9, 0, 9}, {0, 0, 0, 0, 0}},
      // 10: 1/4 of 256; 20: 2/4; 30: the whole, 256 clamped to 255.
      {"brightest becomes 255", {10, 20, 30, 30}, {64, 128, 255, 255}},
      {"a flat picture", {77, 77, 77}, {255, 255, 255}},
      // 0 and 9 are not counted; 9 takes the mapping of 8 (bin 5 only).
      {"0 and 9 skipped", {0, 9, 5, 200}, {0, 128, 128, 255}},
      // 256/3 and 512/3 truncated.
      {"truncation", {1, 2, 3}, {85, 170, 255}},
  };
  for (const Case& c : cases) {
    const int n = static_cast<int>(c.pixels.size());
    PictureDocument doc;
    doc.Open(GreyPicture(n, 1, [&](int x, int) { return c.pixels[x]; }));
    const std::vector<uint8_t> map = doc.GreyMap();
    doc.Histeq();
    for (int x = 0; x < n; ++x) {
      const auto v = static_cast<uint8_t>(c.want[x]);
      EXPECT_EQ(doc.Picture().At(x, 0), (Rgb{v, v, v})) << c.name << " pixel " << x;
    }
    // Equalising changes the pixels but not the grey map, so a palette applied afterwards still
    // starts from the greys before it.
    EXPECT_EQ(doc.GreyMap(), map) << c.name;
  }
}

TEST(PictureDocumentTonal, HistogramEqualisationReadsTheRedByteOfAColouredPixel) {
  RgbPicture p(2, 1);
  // By red the pixels rank 10 then 20, giving 128 and 255. By green the first would rank higher
  // with 200 and the two results would swap. Both results are grey, so the first pixel loses its
  // colour.
  p.Set(0, 0, {10, 200, 3});
  p.Set(1, 0, {20, 20, 20});
  PictureDocument doc;
  doc.Open(p);
  ASSERT_TRUE(doc.Histeq());
  EXPECT_EQ(doc.Picture().At(0, 0), (Rgb{128, 128, 128}));
  EXPECT_EQ(doc.Picture().At(1, 0), (Rgb{255, 255, 255}));
}

TEST(PictureDocumentGreyMap, CleanUpAfterAQuarterTurnKeepsTheTurnedOrientation) {
  // The greys 5, 35, 65, 155, 185 and 215 fall on six different steps and become 0, 10, 70, 160,
  // 215 and 240, so any pixel out of place shows. New (0, 0), for instance, comes from old (0, 1),
  // grey 155, and must be 160.
  const RgbPicture loaded = GreyPicture(3, 2, [](int x, int y) { return 150 * y + 30 * x + 5; });
  // Turned right: new (x, y) is old (y, H - 1 - x), H = 2.
  PictureDocument doc;
  doc.Open(loaded);
  ASSERT_TRUE(doc.TurnRight());
  ASSERT_TRUE(doc.CleanUp());
  ASSERT_EQ(doc.Width(), 2);
  ASSERT_EQ(doc.Height(), 3);
  const Palette staircase = picture::CleanUpPalette();
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 2; ++x) {
      EXPECT_EQ(doc.Picture().At(x, y), staircase[loaded.At(y, 1 - x).red]) << x << "," << y;
    }
  }
}

// A palette that turns grey 128 pure blue (red 0), then a move: the moved
// grey map still knows the pixel was 128, so the next palette gives it back.
TEST(PictureDocumentGreyMap, ColouredPixelsKeepTheirGreyThroughMovesAndUndo) {
  const RgbPicture loaded = GreyPicture(4, 3, [](int x, int y) { return (x + y) % 2 ? 128 : 60; });
  Palette blue128 = picture::GreyRampPalette();
  blue128[128] = {0, 0, 255};
  using Move = std::function<bool(PictureDocument&)>;
  // The undo entry turns first so that a copy of the coloured picture is stored, then restores it;
  // the greys behind the blue pixels must come back with it.
  const std::vector<std::pair<std::string, Move>> moves = {
      {"turn right", [](PictureDocument& d) { return d.TurnRight(); }},
      {"turn left", [](PictureDocument& d) { return d.TurnLeft(); }},
      {"half turn", [](PictureDocument& d) { return d.HalfTurn(); }},
      {"trim", [](PictureDocument& d) { return d.TrimTo({1, 1, 3, 2}); }},
      {"trim end", [](PictureDocument& d) { return d.TrimEnd(2); }},
      {"justify", [](PictureDocument& d) { return d.Justify(1) == picture::JustifyResult::kShifted; }},
      {"fix break", [](PictureDocument& d) { return d.FixBreak({1, 2}, {2, 2}).changed; }},
      {"undo", [](PictureDocument& d) { return d.TurnRight() && d.RestoreBuffer(); }},
  };
  for (const auto& [name, move] : moves) {
    PictureDocument doc;
    doc.Open(loaded);
    ASSERT_TRUE(doc.PunchPalette(blue128)) << name;
    ASSERT_TRUE(move(doc)) << name;
    doc.PunchPalette(picture::GreyRampPalette());
    int greys128 = 0;
    for (int y = 0; y < doc.Height(); ++y) {
      for (int x = 0; x < doc.Width(); ++x) {
        const Rgb c = doc.Picture().At(x, y);
        // A map rebuilt from red bytes would hold 0 for the blue pixels and turn them black here,
        // which is neither of the two allowed greys.
        EXPECT_TRUE(c == (Rgb{128, 128, 128}) || c == (Rgb{60, 60, 60})) << name << " " << x << "," << y;
        greys128 += c.red == 128;
      }
    }
    // If every 128 were lost and only 60 remained, the loop above would still pass, so at least
    // one must be found.
    EXPECT_GT(greys128, 0) << name;
  }
}

// For grey pictures the map after a move is the moved picture's red bytes:
// a cleaned-up picture moved and recoloured is recoloured from its cleaned
// greys.
TEST(PictureDocumentGreyMap, AfterAMoveAGreyPictureMapsItsOwnGreys) {
  using Move = std::function<bool(PictureDocument&)>;
  const std::vector<std::pair<std::string, Move>> moves = {
      {"turn left", [](PictureDocument& d) { return d.TurnLeft(); }},
      {"half turn", [](PictureDocument& d) { return d.HalfTurn(); }},
      {"justify", [](PictureDocument& d) { return d.Justify(2) == picture::JustifyResult::kShifted; }},
      {"fix break", [](PictureDocument& d) { return d.FixBreak({1, 3}, {3, 3}).changed; }},
      {"trim", [](PictureDocument& d) { return d.TrimTo({1, 0, 3, 3}); }},
      {"equalise, then undo", [](PictureDocument& d) { return d.Histeq() && d.RestoreBuffer(); }},
  };
  for (const auto& [name, move] : moves) {
    PictureDocument doc;
    doc.Open(GreyPicture(5, 4, [](int x, int y) { return 25 * x + 37 * y; }));
    // Cleaning makes the pixels differ from the map, which still holds the original greys: 25 at
    // (1, 0) is now 10. A map carried over unchanged by the move would not match the red bytes.
    ASSERT_TRUE(doc.CleanUp()) << name;
    ASSERT_TRUE(move(doc)) << name;
    std::vector<uint8_t> reds;
    // Bytes holds three bytes per pixel with red first, so i * 3 is the red byte of pixel i.
    for (std::size_t i = 0; i < doc.Picture().PixelCount(); ++i) reds.push_back(doc.Picture().Bytes()[i * 3]);
    EXPECT_EQ(doc.GreyMap(), reds) << name;
  }
}

TEST(PictureDocumentPalette, PunchPaletteRecoloursFromTheGreyMap) {
  const RgbPicture loaded = GreyPicture(3, 3, [](int x, int y) { return x * 3 + y; });
  Palette p{};
  for (int i = 0; i < 256; ++i) p[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), 9};
  PictureDocument doc;
  doc.Open(loaded);
  ASSERT_TRUE(doc.PunchPalette(p));
  // One colour for all pixels wipes out every difference between them, so the next palette can
  // only recover the nine greys 0 to 8 from the map.
  ASSERT_TRUE(doc.PunchPalette(Uniform({1, 2, 3})));
  ASSERT_TRUE(doc.PunchPalette(p));  // from the map, not from the last colours
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x) EXPECT_EQ(doc.Picture().At(x, y), p[x * 3 + y]);
  }
  // The same palette again changes no pixel, so the call returns false.
  EXPECT_FALSE(doc.PunchPalette(p));
}

TEST(PictureDocumentPalette, APictureReplacedByTheCallerGetsAGreyMapOfItsOwn) {
  PictureDocument doc;
  doc.NewPicture(4, 4);
  // Picture gives write access, so the caller can swap in another size without telling the
  // document. The map for 4 x 4 would have 16 entries; the new picture needs 7 * 2 = 14, which
  // PunchPalette must notice before it recolours.
  doc.Picture() = GreyPicture(7, 2, [](int x, int y) { return 30 * x + y; });
  Palette inverse{};
  for (int i = 0; i < 256; ++i) {
    const auto v = static_cast<uint8_t>(255 - i);
    inverse[i] = {v, v, v};
  }
  ASSERT_TRUE(doc.PunchPalette(inverse));
  EXPECT_EQ(doc.GreyMap().size(), 14u);
  // Pixel (6, 1) was 30 * 6 + 1 = 181, so the inverse palette makes it 74.
  EXPECT_EQ(doc.Picture().At(6, 1), (Rgb{255 - 181, 255 - 181, 255 - 181}));
  EXPECT_TRUE(doc.TurnRight());
  EXPECT_EQ(doc.Width(), 2);
}

TEST(PictureDocumentPalette, AColourSchemeTakesTheUndoCopyAtItsFirstChange) {
  const RgbPicture loaded = GreyPicture(3, 2, [](int x, int y) { return 40 * x + y; });
  PictureDocument doc;
  doc.Open(loaded);
  ASSERT_TRUE(doc.TurnRight());
  const RgbPicture turned = doc.Picture();
  // After this call the next palette that really changes the picture stores the undo copy, and
  // later ones leave that copy alone. One undo therefore leaves the whole scheme: it goes back to
  // the turned picture, neither to the red step in between nor to the picture before the turn.
  doc.BeginColourScheme();
  EXPECT_FALSE(doc.PunchPalette(picture::GreyRampPalette()));  // no change: undo kept
  ASSERT_TRUE(doc.PunchPalette(Uniform({200, 0, 0})));
  ASSERT_TRUE(doc.PunchPalette(Uniform({0, 200, 0})));
  ASSERT_TRUE(doc.RestoreBuffer());
  EXPECT_EQ(doc.Picture(), turned);
}

TEST(PictureDocumentPalette, APaletteWithoutAColourSchemeKeepsTheUndo) {
  const RgbPicture loaded = GreyPicture(3, 2, [](int x, int y) { return 40 * x + y; });
  PictureDocument doc;
  doc.Open(loaded);
  // BeginColourScheme was not called here, yet a single undo must still lead back to the picture
  // as opened.
  ASSERT_TRUE(doc.PunchPalette(Uniform({0, 0, 99})));
  ASSERT_TRUE(doc.RestoreBuffer());
  EXPECT_EQ(doc.Picture(), loaded);
}

}  // namespace
