#pragma once
// What the palette editor edits: a palette, and a picture recoloured through
// it. The receiver's target is a picture document; tests give a plain one.

#include "picture/RgbPicture.h"

class PaletteTarget {
 public:
  virtual ~PaletteTarget() = default;
  // The palette the editor builds into (entries 0..254; 255 is the owner's).
  virtual picture::Palette& EditedPalette() = 0;
  // Recolours the picture through `palette`.
  virtual void ApplyPalette(const picture::Palette& palette) = 0;
};
