/*
 * Checks how a 256-entry palette is built from a reference entry, a spread and three colours.
 * ChangePalette runs a gradient from start through mid to end around the reference; outside it
 * come locked colours, then a grey ramp or, when masked, black below and white above. The palette
 * belongs to the caller and is changed in place, and entry 255 must survive each build. A table of
 * worked rows drives the main test, and the others cover locks, range limits, the painted strip
 * and the plain ramp.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PaletteTestColours.h"
#include "picture/PaletteBuilder.h"

namespace picture {
namespace {

struct Expect {
  int entry;
  Rgb colour;
};

// The expected list holds samples, chosen mostly at the gradient's ends and just outside them, so
// entries not listed go unchecked.
struct BuildCase {
  std::string name;
  bool mask;
  int ref;
  int spread;
  Rgb start, mid, end;
  std::vector<Expect> expected;
};

// Worked by hand. With the RGB colours and spread 128 each step is
// 255 / 128 = 1.9921875, with spread 20 it is 12.75; both are exact in
// single precision, so the truncated values below are exact too.
// clang-format off
const std::vector<BuildCase> kCases = {
    {"Ref128Spread0", false, 128, 0, kRed, kGreen, kBlue,
     {{0, Grey(0)}, {1, Grey(1)}, {127, Grey(127)}, {128, Grey(128)}, {254, Grey(254)},
      {255, kUntouched}}},
    {"Ref128Spread0Masked", true, 128, 0, kRed, kGreen, kBlue,
     {{0, Grey(0)}, {127, Grey(0)}, {128, Grey(255)}, {254, Grey(255)}, {255, kUntouched}}},
    {"Rgb128Spread128", false, 128, 128, kRed, kGreen, kBlue,
     {{0, kRed},
      {1, {253, 1, 0}},
      {64, {127, 127, 0}},
      {127, {1, 253, 0}},
      {128, kGreen},
      {129, {0, 253, 1}},
      {254, {0, 3, 251}},  // 126 steps past the mid colour: almost blue
      {255, kUntouched}}},
    // Steps for i = -10..-1 are walked but not written.
    {"Ref10Spread20", false, 10, 20, kRed, kGreen, kBlue,
     {{0, {127, 127, 0}},
      {9, {12, 242, 0}},
      {10, kGreen},
      {29, {0, 12, 242}},
      {30, Grey(30)},
      {255, kUntouched}}},
    {"Ref10Spread20Masked", true, 10, 20, kRed, kGreen, kBlue,
     {{0, {127, 127, 0}}, {10, kGreen}, {30, Grey(255)}, {254, Grey(255)}}},
    // The upper gradient stops at entry 254.
    {"Ref250Spread20", false, 250, 20, kRed, kGreen, kBlue,
     {{229, Grey(229)},
      {230, kRed},
      {249, {12, 242, 0}},
      {250, kGreen},
      {254, {0, 204, 51}},
      {255, kUntouched}}},
    {"Ref250Spread20Masked", true, 250, 20, kRed, kGreen, kBlue,
     {{0, Grey(0)}, {229, Grey(0)}, {230, kRed}, {254, {0, 204, 51}}, {255, kUntouched}}},
    // Mono: step 127 / 128 down to the mid colour, then 128 / 128 = 1 up.
    {"Mono128Spread128", false, 128, 128, Grey(0), Grey(127), Grey(255),
     {{0, Grey(0)}, {2, Grey(1)}, {128, Grey(127)}, {129, Grey(128)}, {254, Grey(253)}}},
    // Spread 255 from ref 255: the lower gradient spans 0..254 entirely.
    {"Ref255Spread255", false, 255, 255, kRed, kGreen, kBlue,
     {{0, kRed}, {254, {1, 254, 0}}, {255, kUntouched}}},
};
// clang-format on

class ChangePaletteRows : public testing::TestWithParam<BuildCase> {};

TEST_P(ChangePaletteRows, GivesTheWorkedEntries) {
  const BuildCase& c = GetParam();
  Palette palette;
  // The filler colour shows up if a build skips an entry, and the marker in entry 255 shows up as
  // lost if a build writes too far.
  palette.fill({9, 9, 9});
  palette[255] = kUntouched;
  PaletteLocks locks{};
  Palette lockColours{};
  // The gradient covers ref - spread to ref + spread - 1. For ref 10 and spread 20 it starts at
  // -10, so entry 0 is already 10 steps in: 10 * 12.75 = 127.5, cut to 127 in red and green. Entry
  // 29 is its last, and entry 30 is back on the ramp.
  ChangePalette(palette, c.mask, locks, lockColours, c.ref, c.spread, c.start, c.mid, c.end);
  for (const Expect& e : c.expected) {
    SCOPED_TRACE("entry " + std::to_string(e.entry));
    EXPECT_EQ(palette[e.entry].red, e.colour.red);
    EXPECT_EQ(palette[e.entry].green, e.colour.green);
    EXPECT_EQ(palette[e.entry].blue, e.colour.blue);
  }
}

// The row name becomes part of the test name, so it has to be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Builder, ChangePaletteRows, testing::ValuesIn(kCases),
                         [](const auto& row) { return row.param.name; });

TEST(ChangePalette, LockedEntriesKeepTheirColourOutsideTheGradientOnly) {
  Palette palette{};
  PaletteLocks locks{};
  Palette lockColours{};
  locks[5] = true;
  lockColours[5] = {9, 8, 7};
  locks[195] = true;
  lockColours[195] = {1, 2, 3};
  locks[255] = true;  // never built, locked or not
  lockColours[255] = {4, 4, 4};
  palette[255] = kUntouched;
  // The palette is not cleared between the passes, so the masked build has to replace what the
  // unmasked one left, such as Grey(6) in entry 6.
  for (bool mask : {false, true}) {
    SCOPED_TRACE(mask ? "masked" : "unmasked");
    ChangePalette(palette, mask, locks, lockColours, 200, 10, kRed, kGreen, kBlue);
    EXPECT_EQ(palette[5], (Rgb{9, 8, 7}));
    EXPECT_EQ(palette[190], kRed);            // the gradient's first entry
    // Entry 195 lies inside the gradient 190 to 209, where a lock does not count.
    EXPECT_NE(palette[195], (Rgb{1, 2, 3}));  // overwritten by the gradient
    EXPECT_EQ(palette[200], kGreen);
    EXPECT_EQ(palette[6], mask ? Grey(0) : Grey(6));
    EXPECT_EQ(palette[255], kUntouched);
  }
}

// A reference of 400 must act as 255 and -7 as 0; a spread of -3 must act as 0 and 999 as 255.
TEST(ChangePalette, OutOfRangeReferenceAndSpreadAreHeldInRange) {
  Palette clamped{}, inRange{};
  PaletteLocks locks{};
  Palette lockColours{};
  ChangePalette(clamped, false, locks, lockColours, 400, -3, kRed, kGreen, kBlue);
  ChangePalette(inRange, false, locks, lockColours, 255, 0, kRed, kGreen, kBlue);
  EXPECT_EQ(clamped, inRange);
  ChangePalette(clamped, true, locks, lockColours, -7, 999, kRed, kGreen, kBlue);
  ChangePalette(inRange, true, locks, lockColours, 0, 255, kRed, kGreen, kBlue);
  EXPECT_EQ(clamped, inRange);
}

TEST(PaletteStrip, ColumnJShowsEntryJOnEveryRow) {
  Palette palette;
  // Red alone makes each column distinct. The blue product wraps at 256, so entry 100 gets 700 -
  // 512 = 188.
  for (int j = 0; j < 256; ++j)
    palette[j] = {static_cast<uint8_t>(j), static_cast<uint8_t>(255 - j),
                  static_cast<uint8_t>(j * 7)};
  RgbPicture strip;
  // The strip starts out empty and gets its size from the call: one column per entry, entry 255
  // included, and the height asked for.
  PaintPaletteStrip(palette, 30, strip);
  ASSERT_EQ(strip.Width(), 256);
  ASSERT_EQ(strip.Height(), 30);
  for (int y : {0, 1, 29})
    for (int j : {0, 100, 255}) EXPECT_EQ(strip.At(j, y), palette[j]) << j << "," << y;
}

TEST(GreyRamp, SetsEntriesUpTo254Only) {
  Palette palette;
  // Red is no grey, so an entry the ramp leaves out stays visible.
  palette.fill(kRed);
  SetGreyRamp(palette);
  for (int i = 0; i <= 254; ++i) ASSERT_EQ(palette[i], Grey(i));
  EXPECT_EQ(palette[255], kRed);
}

}  // namespace
}  // namespace picture
