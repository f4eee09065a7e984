/*
 * Holds a picture, a map with one byte per pixel, and a single undo copy of both. Palette edits
 * recolour pixels through the map without refreshing it, so successive palettes start from the
 * same greys. Edits that move pixels move the map with them, then bring it up to date through
 * FollowGreys. Edits test first whether there is work to do and save the undo copy before writing,
 * so a refused edit leaves the earlier undo in place.
 */
#include "picture/PictureDocument.h"

#include <utility>

#include "picture/TonalTools.h"
#include "picture/Trims.h"
#include "picture/Turns.h"

namespace picture {

PictureDocument::PictureDocument() : rgbPalette_(GreyRampPalette()) {}

void PictureDocument::NewPicture(int width, int height) {
  picture_ = RgbPicture(width, height);
  tempmap_.assign(picture_.PixelCount(), 0);
  hold_ = RgbPicture();
  holdMap_.clear();
  savex_ = picture_.Width();
  savey_ = picture_.Height();
  bufferSaved_ = false;
  undoArmedForPalette_ = false;
  mapFollowsGreys_ = true;
  rgbPalette_ = GreyRampPalette();
}

void PictureDocument::Open(RgbPicture loaded) {
  picture_ = std::move(loaded);
  undoArmedForPalette_ = false;
  // The map is rebuilt explicitly because EnsureMap compares only sizes and would keep the old map
  // for a new picture with the same pixel count. It must precede SaveBuffer, which copies the map
  // too.
  SaveTemp();
  SaveBuffer();
}

void PictureDocument::SaveBuffer() {
  EnsureMap();
  // Copy-assignment reuses the held buffers' storage when it is large enough.
  hold_ = picture_;
  holdMap_ = tempmap_;
  savex_ = picture_.Width();
  savey_ = picture_.Height();
  holdMapFollowsGreys_ = mapFollowsGreys_;
  bufferSaved_ = true;
  undoArmedForPalette_ = false;
}

// Works once per saved copy: the swap leaves the undone picture in the held buffers, and clearing
// bufferSaved_ makes a second call return false.
bool PictureDocument::RestoreBuffer() {
  if (!bufferSaved_) return false;
  // The undone picture is not needed again (there is no redo): trade the
  // buffers instead of copying.
  std::swap(picture_, hold_);
  std::swap(tempmap_, holdMap_);
  // The flag travels with its map, so a map saved after a palette edit is still known to be behind
  // its pixels, and FollowGreys then updates it.
  std::swap(mapFollowsGreys_, holdMapFollowsGreys_);
  FollowGreys();
  bufferSaved_ = false;
  undoArmedForPalette_ = false;
  return true;
}

// Takes the red byte as the map value, which for a grey pixel is its grey level.
void PictureDocument::SaveTemp() {
  const std::size_t n = picture_.PixelCount();
  tempmap_.resize(n);
  const uint8_t* rgb = picture_.Bytes();
  for (std::size_t i = 0; i < n; ++i) tempmap_[i] = rgb[i * 3];
  mapFollowsGreys_ = true;
}

void PictureDocument::EnsureMap() {
  if (tempmap_.size() != picture_.PixelCount()) SaveTemp();
}

void PictureDocument::FollowGreys() {
  if (mapFollowsGreys_) return;
  RefreshGreyMapForGreyPixels();
  mapFollowsGreys_ = true;
}

// A coloured pixel has no single grey level, so it keeps its map value: with 40 in the map, pixel
// (90, 90, 90) sets 90 while (255, 0, 0) leaves 40.
void PictureDocument::RefreshGreyMapForGreyPixels() {
  const std::size_t n = picture_.PixelCount();
  if (tempmap_.size() != n) {
    SaveTemp();
    return;
  }
  const uint8_t* rgb = picture_.Bytes();
  for (std::size_t i = 0; i < n; ++i) {
    const uint8_t* p = rgb + i * 3;
    if (p[0] == p[1] && p[1] == p[2]) tempmap_[i] = p[0];
  }
}

bool PictureDocument::PunchPalette(const Palette& palette) {
  EnsureMap();
  const std::size_t n = picture_.PixelCount();
  if (!PaletteWouldChange(tempmap_.data(), picture_.Bytes(), n, palette)) return false;
  // SaveBuffer disarms the flag, so a run of palette changes shares one undo copy, taken before
  // the first of them.
  if (undoArmedForPalette_) SaveBuffer();
  ApplyPalette(tempmap_.data(), picture_.Bytes(), n, palette);
  mapFollowsGreys_ = false;
  return true;
}

bool PictureDocument::CleanUp() {
  EnsureMap();
  // The stored palette is replaced even when no pixel changes and the result is false.
  rgbPalette_ = CleanUpPalette();
  const std::size_t n = picture_.PixelCount();
  if (!PaletteWouldChange(tempmap_.data(), picture_.Bytes(), n, rgbPalette_)) return false;
  SaveBuffer();
  ApplyPalette(tempmap_.data(), picture_.Bytes(), n, rgbPalette_);
  mapFollowsGreys_ = false;
  return true;
}

bool PictureDocument::Histeq() {
  const std::size_t n = picture_.PixelCount();
  // The mapping is derived from the pixels rather than the map, so no EnsureMap is needed before
  // this; SaveBuffer sees to it.
  const ToneMapping mapping = HisteqMapping(picture_.Bytes(), n);
  if (!MappingWouldChange(picture_.Bytes(), n, mapping)) return false;
  SaveBuffer();
  ApplyMapping(picture_.Bytes(), n, mapping);
  mapFollowsGreys_ = false;
  return true;
}

// Moves the old buffers into the undo copy instead of copying them. Both arguments must be
// finished beforehand, since picture_ and tempmap_ are emptied here, and the old flag must be
// saved before FollowGreys sets it for the new pair.
bool PictureDocument::Commit(RgbPicture&& next, std::vector<uint8_t>&& nextMap) {
  if (next == picture_) return false;
  hold_ = std::move(picture_);
  holdMap_ = std::move(tempmap_);
  savex_ = hold_.Width();
  savey_ = hold_.Height();
  holdMapFollowsGreys_ = mapFollowsGreys_;
  bufferSaved_ = true;
  undoArmedForPalette_ = false;
  picture_ = std::move(next);
  tempmap_ = std::move(nextMap);
  FollowGreys();
  return true;
}

bool PictureDocument::TurnRight() {
  EnsureMap();
  if (!Valid()) return false;
  // A turn swaps width and height but keeps the pixel count, so the map size still fits.
  std::vector<uint8_t> map(tempmap_.size());
  TurnPlaneRight(tempmap_.data(), Width(), Height(), 1, map.data());
  return Commit(TurnedRight(picture_), std::move(map));
}

bool PictureDocument::TurnLeft() {
  EnsureMap();
  if (!Valid()) return false;
  std::vector<uint8_t> map(tempmap_.size());
  TurnPlaneLeft(tempmap_.data(), Width(), Height(), 1, map.data());
  return Commit(TurnedLeft(picture_), std::move(map));
}

// The same-size edits take the undo copy into the held buffers (whose
// storage is reused) and then rewrite the picture in place: no allocation.
bool PictureDocument::HalfTurn() {
  EnsureMap();
  if (!HalfTurnWouldChange(picture_.Bytes(), Width(), Height(), 3)) return false;
  SaveBuffer();
  // The copies just made by SaveBuffer are the source, so reading never meets pixels already
  // overwritten.
  HalfTurnPlaneInto(hold_.Bytes(), Width(), Height(), 3, picture_.Bytes());
  HalfTurnPlaneInto(holdMap_.data(), Width(), Height(), 1, tempmap_.data());
  FollowGreys();
  return true;
}

bool PictureDocument::TrimTo(Rect rect) {
  EnsureMap();
  const Rect r = ClipToPicture(rect, Width(), Height());
  if (r.Empty()) return false;
  // A rectangle that covers the whole picture after clipping cuts nothing off.
  if (r.width == Width() && r.height == Height()) return false;
  std::vector<uint8_t> map(static_cast<std::size_t>(r.width) * static_cast<std::size_t>(r.height));
  CutPlane(tempmap_.data(), Width(), 1, r, map.data());
  return Commit(Cut(picture_, r), std::move(map));
}

bool PictureDocument::TrimEnd(int rows) {
  if (rows < 1 || rows >= Height()) return false;
  return TrimTo(Rect{0, 0, Width(), rows});
}

PictureDocument::BreakRepairOutcome PictureDocument::FixBreak(Point down, Point up) {
  EnsureMap();
  BreakRepairOutcome outcome;
  outcome.plan = PlanBreakRepair(down, up, Width(), Height());
  // The plan is returned even when nothing moves, so the caller can still read armLeftMargin.
  if (!BreakRepairWouldChange(picture_.Bytes(), 3, outcome.plan)) return outcome;
  SaveBuffer();
  ApplyBreakRepair(picture_.Bytes(), 3, outcome.plan);
  // The plan counts pixels, not bytes, so the same one keeps map and picture aligned.
  ApplyBreakRepair(tempmap_.data(), 1, outcome.plan);
  FollowGreys();
  outcome.changed = true;
  return outcome;
}

JustifyResult PictureDocument::Justify(int x) {
  EnsureMap();
  if (Width() > kJustifyMaxWidth) return JustifyResult::kTooWide;
  if (!Valid() || x <= 0 || x >= Width()) return JustifyResult::kUnchanged;
  if (!JustifyWouldChange(picture_.Bytes(), Width(), Height(), 3, x)) return JustifyResult::kUnchanged;
  SaveBuffer();
  // The results can be ignored because the checks above have already ruled out both refusals.
  JustifyPlane(picture_.Bytes(), Width(), Height(), 3, x);
  JustifyPlane(tempmap_.data(), Width(), Height(), 1, x);
  FollowGreys();
  return JustifyResult::kShifted;
}

bool PictureDocument::Shear(double drift) {
  EnsureMap();
  if (!Valid() || !WorthShearing(drift, Height())) return false;
  SaveBuffer();
  // Qualified because the member function of the same name hides the free one.
  picture::Shear(picture_.Bytes(), Width(), Height(), 3, drift);
  picture::Shear(tempmap_.data(), Width(), Height(), 1, drift);
  FollowGreys();
  return true;
}

PictureDocument::StraightenOutcome PictureDocument::Straighten() {
  StraightenOutcome outcome;
  if (!Valid()) return outcome;
  outcome.estimate = EstimateSlant(picture_);
  // The estimate is handed back even when it is not confident; changed then stays as it was
  // initialised.
  if (outcome.estimate.confident) outcome.changed = Shear(outcome.estimate.drift);
  return outcome;
}

}  // namespace picture
