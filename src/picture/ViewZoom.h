#pragma once
// The view's zoom and scroll arithmetic, without drawing: displayed size
// (zoomx x zoomy), the zoom state zoomfact (1 natural, doubled by each zoom
// out, 0 after an enlargement), and where the scroll bars go after each
// command. The GUI applies the returned ScrollSetting (1 pixel a unit; the
// toolkit clamps positions past the end).
//
// Limits of ours: a displayed side is never below 1 pixel (zoom out stops
// when a side is 1), magnification is at most kMaxMagnification times the
// natural size (a zoom in past it does nothing), and zoomfact saturates
// instead of overflowing.

#include "picture/PixelGeometry.h"

namespace picture {

inline constexpr int kMaxMagnification = 16;

struct ScrollSetting {
  Size virtualSize;
  Point position;
  friend bool operator==(const ScrollSetting&, const ScrollSetting&) = default;
};

// How to draw at the current zoom. At or below natural size (magnified false)
// the whole picture is scaled to zoomx x zoomy and drawn at (0, 0) (cache
// it per zoom). Magnified, only `cut` (picture pixels, never
// empty, inside the picture) is scaled to `destSize` and drawn at canvas
// position `dest`; it covers the visible window.
struct DrawPlan {
  bool magnified = false;
  Rect cut;
  Point dest;
  Size destSize;
};

class ViewZoom {
 public:
  int zoomx = 1;
  int zoomy = 1;
  int zoomfact = 1;
  int piwxSize = 0;

  // Natural size for a new, opened or restored picture: zoomfact 1,
  // scroll bars at the origin.
  ScrollSetting Natural(int width, int height);
  // "Normal": natural size, scroll bars at the origin, zoomfact kept.
  ScrollSetting Normal(int width, int height);
  // One zoom-out step (a factor 0.8, single precision, as the receiver
  // always did) from scroll offset `scroll` in a `client`-sized window.
  // Returns false (nothing changed) when a displayed side is already 1.
  bool ZoomOut(int width, int height, Point scroll, Size client, ScrollSetting* out);
  // The zoom tool's toggle: back to natural after exactly one zoom-out,
  // otherwise twice as large. Returns false when enlarging would pass the
  // magnification cap.
  bool Zoom2x(int width, int height, ScrollSetting* out);
  // Zoom in at canvas position `canvas` (the clicked displayed pixel,
  // scroll offset already included) with the window at `scroll`, `client`
  // sized. Returns false when nothing changed (cap).
  bool ZoomInAt(int width, int height, Point canvas, Point scroll, Size client,
                ScrollSetting* out);
  // Arming "trim edges": half size, scroll position (zoomx, zoomy).
  ScrollSetting ArmTrimEdges(int width, int height);
  // After a quarter turn: sides swapped, scroll bars at the origin.
  ScrollSetting Turned(int newWidth, int newHeight);
  // After trim edges left a newWidth x newHeight picture.
  ScrollSetting Trimmed(int newWidth, int newHeight);
  // After trim end kept `rows` of `oldHeight` rows: the displayed height
  // shrinks in proportion (the kept rows at natural size).
  void TrimmedEnd(int rows, int oldHeight);
  // The whole picture inside `client`, aspect kept, scroll at the origin.
  ScrollSetting Fit(int width, int height, Size client);
  // Ctrl + wheel: `notches` steps (positive enlarges) of 1.25 each about the
  // pointer at window position `pointer`; the picture point under the
  // pointer stays under it. Returns false when nothing changed.
  bool ZoomAbout(int width, int height, Point pointer, Point scroll, int notches,
                 ScrollSetting* out);

  bool AtNaturalWidth(int width) const { return zoomx == width; }
  // The picture pixel drawn at a canvas position at the current zoom (at
  // natural size the position itself); may lie outside the picture.
  Point CanvasToPicture(Point canvas, int width, int height) const;
  // What to draw for a window at `scroll`, `client` sized.
  DrawPlan PlanDrawing(int width, int height, Point scroll, Size client) const;
};

// The trim-edges rectangle in picture pixels from the press and release
// canvas positions on the half-size display (doubled, clipped; Empty() when
// less than 1 x 1 is left).
Rect TrimEdgesRect(Point down, Point up, int width, int height);

}  // namespace picture
