#pragma once
// The palette editor's state and operations without its window: the three
// colours, the reference and spread, the mask, the locked entries, the
// stored temperature correction, and what each button does to them and to
// the edited palette. The dialog only moves values between this and its
// controls and asks its document to recolour.

#include <string>

#include "common/Settings.h"
#include "picture/PaletteBuilder.h"
#include "picture/RgbPicture.h"

namespace picture {

enum class PalettePreset { Rgb, Mono };

class PaletteEditorModel {
 public:
  // The three colours, as the nine colour sliders show them.
  Rgb start{255, 0, 0};
  Rgb mid{0, 255, 0};
  Rgb end{0, 0, 255};
  // "Ref" and "Spread", 0..255.
  int ref = 128;
  int spread = 128;
  // "Mask spread".
  bool mask = false;
  // Locked entries keep their colour in lockColours at every rebuild.
  PaletteLocks locks{};
  Palette lockColours{};
  // The stored temperature correction as shown, one decimal ("0.0").
  std::string tempCorr = "0.0";

  // Each showing of the editor: colours and temperature correction from the
  // settings, Ref and Spread 128, no locks, entries 0..254 of `palette` the
  // grey ramp, then the palette built from all that.
  void Init(Palette& palette, const ISettings& settings);

  // The nine colour keys into the three colours (out-of-range values are
  // brought into 0..255).
  void ReadColours(const ISettings& settings);
  // The three colours into their keys, then read back as the editor does.
  void StoreColours(ISettings& settings);
  // "TempCorr" as shown, rounded to one decimal.
  void StoreTempCorr(ISettings& settings) const;

  // The palette from the current state (the editor's rebuild).
  void Build(Palette& palette) const;

  // "Mark Spread": locks entries ref - spread .. ref + spread - 1 that lie in
  // 0..254, keeping their current colour from `palette`. Nothing is rebuilt.
  void Mark(const Palette& palette);

  // "Reset": Ref and Spread 128, no locks, the grey ramp in `palette` and the
  // kept colours, then the palette rebuilt.
  void Reset(Palette& palette);

  // "R&GB" and "&MONO": the three colours of the preset, then the rebuild.
  void ApplyPreset(PalettePreset preset, Palette& palette);

  // "&Reverse": start and end colours swapped, then the rebuild.
  void Reverse(Palette& palette);

  // A palette read from a file: entries 0..254 become its colours and are
  // all locked; Ref 127, Spread 0, so a later rebuild keeps them.
  void Load(const Palette& read, Palette& palette);

  bool Locked(int entry) const { return entry >= 0 && entry < 256 && locks[entry]; }
};

// The temperature correction as the editor shows and stores it: the number
// in `text` (a missing or non-numeric value is 0) with one decimal.
std::string FormatTempCorr(std::string_view text);

}  // namespace picture
