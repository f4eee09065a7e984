#pragma once
// A fax picture document without its window: the picture, the one-level undo
// copy, the grey map and the palette, and every edit that does not need the
// mouse's drawing. corvoDoc/corvoView wrap it and keep only wx work.
//
// Every edit returns whether it changed pixels (or the picture's size), so
// that the caller marks the document modified and repaints only then. An edit
// that would change nothing leaves the picture AND the undo copy alone: a
// click that does nothing must not destroy the real undo.
//
// The grey map (one byte a pixel) is what palettes recolour. It moves with
// the pixels (turns, trims, shifts, repairs) and is part of the undo copy.
// After a move or a restore, each pixel that is grey (red = green = blue)
// takes its red byte into the map, as a grey picture always did; a coloured
// pixel keeps its moved grey value, so a palette that made grey 128 pure blue
// does not turn it black at the next palette.
//
// Pixel buffers: Picture().Bytes() may move to a new allocation after any
// edit that returns true and after RestoreBuffer(); a toolkit image borrowing
// it must be re-made then.

#include <cstdint>
#include <vector>

#include "picture/BreakRepair.h"
#include "picture/Justify.h"
#include "picture/PixelGeometry.h"
#include "picture/RgbPicture.h"
#include "picture/Straighten.h"

namespace picture {

class PictureDocument {
 public:
  PictureDocument();

  // New document: black 1280 x 2400 (or the given size), no undo, grey ramp.
  void NewPicture(int width = 1280, int height = 2400);
  // After a successful read: takes the picture, rebuilds the grey map from
  // it and takes the undo copy, so Undo is enabled at once and restores the
  // picture as loaded.
  void Open(RgbPicture loaded);

  const RgbPicture& Picture() const { return picture_; }
  // Mutable access for the receiver's writing into a shown picture; call
  // SaveTemp() afterwards if the grey levels changed. A picture replaced by
  // one of another size gets a grey map rebuilt from it at the next edit.
  RgbPicture& Picture() { return picture_; }
  int Width() const { return picture_.Width(); }
  int Height() const { return picture_.Height(); }
  bool Valid() const { return !picture_.Empty(); }

  // --- undo ---------------------------------------------------------------
  // The undo copy of the current picture and grey map; BufferSaved() true.
  void SaveBuffer();
  // Puts the undo copy back (picture, size and grey map); BufferSaved()
  // false. Returns false (and does nothing) when no copy is held.
  bool RestoreBuffer();
  bool BufferSaved() const { return bufferSaved_; }
  int SaveX() const { return savex_; }
  int SaveY() const { return savey_; }

  // --- grey map and palettes ----------------------------------------------
  // Rebuilds the grey map from every pixel's red byte.
  void SaveTemp();
  const std::vector<uint8_t>& GreyMap() const { return tempmap_; }

  Palette& RgbPalette() { return rgbPalette_; }
  const Palette& RgbPalette() const { return rgbPalette_; }

  // Recolours every pixel from the grey map through `palette` (one lookup a
  // pixel). Takes no undo copy unless BeginColourScheme() armed one (then
  // the first call that changes pixels takes it). Returns whether pixels
  // changed.
  bool PunchPalette(const Palette& palette);
  // "Change colour scheme": the next palette that changes pixels first takes
  // the undo copy (once).
  void BeginColourScheme() { undoArmedForPalette_ = true; }

  // "Clean Up": rgbPalette becomes the staircase and is punched.
  bool CleanUp();
  // Global histogram equalisation of the red bytes (grey map untouched).
  bool Histeq();

  // --- geometry -----------------------------------------------------------
  bool TurnRight();
  bool TurnLeft();
  bool HalfTurn();
  // Keeps the rectangle (clipped to the picture). Refused (false, picture
  // and undo untouched) when less than 1 x 1 would be left or when the
  // rectangle is the whole picture.
  bool TrimTo(Rect rect);
  // Keeps the top `rows` rows; refused for rows < 1 or rows >= height.
  bool TrimEnd(int rows);
  // Fix horizontal break from picture positions `down` (press) and `up`
  // (release). changed: pixels moved; plan.acts false: the press was outside
  // the picture; plan.armLeftMargin: arm justification next.
  struct BreakRepairOutcome {
    bool changed = false;
    BreakRepairPlan plan;
  };
  BreakRepairOutcome FixBreak(Point down, Point up);
  // Rotates every row left by x (picture column). kTooWide: the caller shows
  // "Image too wide for justification".
  JustifyResult Justify(int x);
  // Takes out a slant of `drift` pixels per row (see Straighten.h); refused
  // when the shear would move nothing visibly.
  bool Shear(double drift);
  // Estimates the picture's own slant and takes it out when the estimate is
  // confident; `changed` tells whether pixels moved.
  struct StraightenOutcome {
    bool changed = false;
    SlantEstimate estimate;
  };
  StraightenOutcome Straighten();

 private:
  // Makes `next` (with its grey map) the document's picture, the old ones
  // becoming the undo copy, when it differs from the current picture.
  bool Commit(RgbPicture&& next, std::vector<uint8_t>&& nextMap);
  // After pixels moved: grey pixels take their red byte into the map (a
  // pass that is skipped while no tonal edit has made them differ).
  void FollowGreys();
  // The grey map fits the picture (rebuilt from red if someone swapped it).
  void EnsureMap();
  void RefreshGreyMapForGreyPixels();

  RgbPicture picture_;
  std::vector<uint8_t> tempmap_;
  RgbPicture hold_;
  std::vector<uint8_t> holdMap_;
  int savex_ = 0;
  int savey_ = 0;
  bool bufferSaved_ = false;
  // True while every grey pixel's map entry is its red byte.
  bool mapFollowsGreys_ = true;
  bool holdMapFollowsGreys_ = true;
  bool undoArmedForPalette_ = false;
  Palette rgbPalette_{};
};

}  // namespace picture
