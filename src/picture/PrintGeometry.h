#pragma once
// Where a picture window's view lands on a printed page. The page shows
// what the window shows: the displayed picture from the window's top-left
// corner, at the window's magnification, scaled so that the window's width
// fills the page's width. Below the window's height the page goes on as far
// as its own height reaches, so a magnified print fills the whole page.

#include "picture/PixelGeometry.h"

namespace picture {

// The picture window as it was when printing was asked for.
struct PrintView {
  int pictureWidth = 0;  // picture pixels
  int pictureHeight = 0;
  int zoomx = 0;  // displayed size in pixels
  int zoomy = 0;
  int scrollX = 0;  // the displayed pixel at the window's top-left corner
  int scrollY = 0;
  int clientWidth = 0;  // the window's drawing area in pixels
  int clientHeight = 0;
};

struct PrintPage {
  // Device units per displayed pixel, in both directions.
  double scale = 1;
  // The device origin that puts the window's top-left corner at the page's.
  int originX = 0;
  int originY = 0;
  // The displayed pixels that land on the page, in displayed coordinates.
  Rect shown;
  // The picture pixels that cover `shown` ...
  Rect source;
  // ... and where that cut goes, scaled, in displayed coordinates.
  Rect placed;
  bool Empty() const { return source.Empty() || placed.Empty(); }
};

// The width the page is fitted to: the window's, or while the window has no
// width (hidden, not laid out yet) the displayed picture right of the scroll
// position, so that the page still starts where the window does.
int PrintedWindowWidth(const PrintView& view);

// pageWidth / windowWidth, taking PrintedWindowWidth for a window without
// width: a window 800 pixels wide on a page 4800 device units wide gives 6.
double PrintScale(const PrintView& view, int pageWidth);

// The whole layout of the one page; empty when the page, the picture or the
// displayed size has no area, or the window is scrolled past the picture.
PrintPage LayOutPrintPage(const PrintView& view, int pageWidth, int pageHeight);

}  // namespace picture
