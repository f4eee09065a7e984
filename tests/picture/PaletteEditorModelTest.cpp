/*
 * Exercises the state behind a palette editor: three colours, a reference, a spread, a mask flag,
 * locks and a temperature correction kept as text. Init takes the stored settings, drops earlier
 * locks and builds into the caller's palette. After that a test changes fields and calls Build,
 * since setting a field alone does not touch the palette. Mark copies current palette entries into
 * the locks, which later builds put back outside their gradient, until Reset or Init clears them.
 * Colours and the correction go back to the settings through their own store calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PaletteTestColours.h"
#include "common/MemorySettings.h"
#include "picture/PaletteEditorModel.h"

namespace picture {
namespace {

// Entry 255 is asked too, so a lock on the entry that is never built would show up.
std::vector<int> LockedEntries(const PaletteEditorModel& m) {
  std::vector<int> locked;
  for (int i = 0; i < 256; ++i)
    if (m.Locked(i)) locked.push_back(i);
  return locked;
}

// Both ends are included, and a from above to gives an empty list, which the spread 0 row of the
// Mark test uses as 1 to 0.
std::vector<int> Range(int from, int to) {
  std::vector<int> r;
  for (int i = from; i <= to; ++i) r.push_back(i);
  return r;
}

class PaletteEditor : public testing::Test {
 protected:
  PaletteEditor() {
    palette.fill({9, 9, 9});
    palette[255] = kUntouched;
  }
  MemorySettings settings;
  PaletteEditorModel model;
  Palette palette;
};

TEST_F(PaletteEditor, InitReadsTheStoredColoursAndStartsFromTheGreyRampWithoutLocks) {
  // Stored colours from an earlier session, two of them out of range.
  settings.Store("startRed", "10");
  settings.Store("STARTGREEN", "300");
  settings.Store("startBlue", "-4");
  settings.Store("midGreen", "oops");  // not a number: the key's default 255
  settings.Store("TempCorr", "2.36");
  model.Mark(palette);  // locks that Init must discard
  model.ref = 7;
  model.spread = 3;

  model.Init(palette, settings);

  // 300 is held at 255 and -4 at 0, and STARTGREEN is found as the green start colour, so the case
  // of a key does not matter.
  EXPECT_EQ(model.start, (Rgb{10, 255, 0}));
  EXPECT_EQ(model.mid, kGreen);
  EXPECT_EQ(model.end, kBlue);
  EXPECT_EQ(model.ref, 128);
  EXPECT_EQ(model.spread, 128);
  EXPECT_EQ(model.tempCorr, "2.4");
  EXPECT_TRUE(LockedEntries(model).empty());
  EXPECT_EQ(model.lockColours[77], Grey(77));
  // Built from the stored colours around 128.
  EXPECT_EQ(palette[0], (Rgb{10, 255, 0}));
  EXPECT_EQ(palette[128], kGreen);
  EXPECT_EQ(palette[255], kUntouched);
}

TEST_F(PaletteEditor, DefaultsWithAnEmptyStore) {
  // Sets colours that differ from the defaults, so the values below must come from Init and not
  // from what the model held before.
  model.start = model.mid = model.end = Grey(1);
  model.Init(palette, settings);
  EXPECT_EQ(model.start, kRed);
  EXPECT_EQ(model.mid, kGreen);
  EXPECT_EQ(model.end, kBlue);
  EXPECT_EQ(model.tempCorr, "0.0");
}

TEST_F(PaletteEditor, StoringColoursWritesTheNineKeys) {
  model.start = {1, 2, 3};
  model.mid = {4, 5, 6};
  model.end = {7, 8, 9};
  model.StoreColours(settings);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"startRed", "1"}, {"startGreen", "2"}, {"startBlue", "3"},
      {"midRed", "4"},   {"midGreen", "5"},   {"midBlue", "6"},
      {"endRed", "7"},   {"endGreen", "8"},   {"endBlue", "9"}};
  for (const auto& [key, value] : expected) EXPECT_EQ(settings.Lookup(key), value) << key;
  // A second model reads the keys back, which shows that writing and reading agree on names and
  // number format.
  PaletteEditorModel other;
  other.ReadColours(settings);
  EXPECT_EQ(other.start, model.start);
  EXPECT_EQ(other.mid, model.mid);
  EXPECT_EQ(other.end, model.end);
}

// Text that is not wholly a number counts as 0, so 1.5x gives 0.0 and not 1.5, while spaces around
// a number are accepted. 2.25 is an exact tie and goes to the even digit, 2.2. A value that rounds
// to zero loses its minus sign.
TEST(TempCorr, FormattedWithOneDecimal) {
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"0", "0.0"},      {"", "0.0"},         {"abc", "0.0"}, {"2.25", "2.2"},
      {"-1.26", "-1.3"}, {" 12.04 ", "12.0"}, {"+3", "3.0"},  {"1e2", "100.0"},
      {"-0.01", "0.0"},  {"nan", "0.0"},      {"1.5x", "0.0"}};
  for (const auto& [in, out] : rows) EXPECT_EQ(FormatTempCorr(in), out) << in;
}

TEST_F(PaletteEditor, TempCorrIsWrittenBackRounded) {
  model.tempCorr = "3.14159";
  model.StoreTempCorr(settings);
  EXPECT_EQ(settings.Lookup("TempCorr"), "3.1");
}

// The locks cover ref - spread to ref + spread - 1, cut to 0..254. For 3/5 that is -2 to 7, so 0
// to 7 remain; for 252/5 it is 247 to 256, so the end is 254. Spread 0 locks nothing.
TEST_F(PaletteEditor, MarkLocksTheSpreadAroundRefWithTheCurrentColours) {
  struct Row {
    int ref, spread, first, last;
  };
  const std::vector<Row> rows = {
      {100, 5, 95, 104}, {3, 5, 0, 7}, {252, 5, 247, 254}, {128, 128, 0, 254}, {50, 0, 1, 0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.ref) + "/" + std::to_string(r.spread));
    // Init clears the locks of the row before, which would otherwise add up.
    model.Init(palette, settings);
    model.ref = r.ref;
    model.spread = r.spread;
    Palette before = palette;
    model.Mark(palette);
    EXPECT_EQ(palette, before);  // nothing is rebuilt
    EXPECT_EQ(LockedEntries(model), Range(r.first, r.last));
    for (int i = r.first; i <= r.last; ++i) EXPECT_EQ(model.lockColours[i], palette[i]);
  }
}

TEST_F(PaletteEditor, MarkedEntriesSurviveARebuildElsewhereAndResetUnlocksThem) {
  model.Init(palette, settings);  // RGB colours around 128, spread 128
  model.ref = 100;
  model.spread = 5;
  model.Build(palette);
  // Keeps the marked colours, because the next Build writes to the same palette.
  Palette marked = palette;
  model.Mark(palette);

  model.ref = 200;
  model.spread = 10;
  model.Build(palette);
  // The new gradient covers 190 to 209, so without locks these entries would fall back to the grey
  // ramp, as entry 94 does.
  for (int i = 95; i <= 104; ++i) EXPECT_EQ(palette[i], marked[i]) << i;
  EXPECT_EQ(palette[94], Grey(94));
  EXPECT_EQ(palette[190], kRed);

  model.Reset(palette);
  EXPECT_TRUE(LockedEntries(model).empty());
  EXPECT_EQ(model.ref, 128);
  EXPECT_EQ(model.spread, 128);
  EXPECT_EQ(palette[0], kRed);
  EXPECT_EQ(palette[128], kGreen);
  EXPECT_EQ(palette[255], kUntouched);
  // With the locks gone, spread 0 shows the ramp where they were.
  model.spread = 0;
  model.Build(palette);
  for (int i : {95, 100, 104}) EXPECT_EQ(palette[i], Grey(i));
}

// Reverse swaps start and end, keeps mid and rebuilds. Entry 254 lies 126 steps past the middle:
// Mono climbs by 1 to 127 + 126 = 253, and reversed it falls by 127 / 128 a step to 1.98, cut to
// 1.
TEST_F(PaletteEditor, PresetsAndReverse) {
  struct Row {
    std::string name;
    PalettePreset preset;
    bool reverse;
    Rgb start, mid, end;
    Rgb entry0, entry128, entry254;
  };
  const std::vector<Row> rows = {
      {"RGB", PalettePreset::Rgb, false, kRed, kGreen, kBlue, kRed, kGreen, {0, 3, 251}},
      {"RGB reversed", PalettePreset::Rgb, true, kBlue, kGreen, kRed, kBlue, kGreen, {251, 3, 0}},
      {"MONO", PalettePreset::Mono, false, Grey(0), Grey(127), Grey(255), Grey(0), Grey(127),
       Grey(253)},
      {"MONO reversed", PalettePreset::Mono, true, Grey(255), Grey(127), Grey(0), Grey(255),
       Grey(127), Grey(1)},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    settings.Store("midRed", "33");  // a stored colour the preset replaces
    model.Init(palette, settings);
    model.ApplyPreset(r.preset, palette);
    if (r.reverse) model.Reverse(palette);
    EXPECT_EQ(model.start, r.start);
    EXPECT_EQ(model.mid, r.mid);
    EXPECT_EQ(model.end, r.end);
    EXPECT_EQ(palette[0], r.entry0);
    EXPECT_EQ(palette[128], r.entry128);
    EXPECT_EQ(palette[254], r.entry254);
    EXPECT_EQ(palette[255], kUntouched);
  }
}

TEST_F(PaletteEditor, ALoadedPaletteIsLockedAndSurvivesRebuilds) {
  Palette read;
  for (int i = 0; i < 256; ++i)
    read[i] = {static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i / 2), 200};
  model.Init(palette, settings);
  model.Load(read, palette);
  EXPECT_EQ(model.ref, 127);
  // A gradient overrides locks, so the spread has to be 0 for all the loaded entries to show.
  EXPECT_EQ(model.spread, 0);
  EXPECT_EQ(LockedEntries(model), Range(0, 254));
  for (int i = 0; i <= 254; ++i) ASSERT_EQ(palette[i], read[i]) << i;
  EXPECT_EQ(palette[255], kUntouched);
  // Masking would turn the entries black or white, so the colours can survive this rebuild only
  // through their locks.
  model.mask = true;
  model.Build(palette);
  for (int i = 0; i <= 254; ++i) ASSERT_EQ(palette[i], read[i]) << i;
}

}  // namespace
}  // namespace picture
