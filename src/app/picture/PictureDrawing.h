#pragma once
// The pixels a picture window shows: a picture enlarged or reduced by
// nearest neighbour, and only the part that is on screen.
//
// Displayed pixel (u, v) shows picture pixel (floor(u / scaleX),
// floor(v / scaleY)), so a click and a drawn pixel agree at every zoom.

#include <cstddef>
#include <cstdint>

#include <wx/bitmap.h>
#include <wx/gdicmn.h>

class wxDC;

struct PictureBytes {
  const uint8_t* rgb = nullptr;  // width x height x 3, rows top to bottom, no padding
  int width = 0;
  int height = 0;
};

// The picture's displayed extent at the scales: ceil(width x scaleX) by
// ceil(height x scaleY), never below 1 x 1 for a picture with pixels.
wxSize DisplayedSize(const PictureBytes& picture, double scaleX, double scaleY);

// Fills `out` (area.width x area.height x 3 bytes) with the displayed pixels
// of `area`, a rectangle of displayed positions inside the displayed extent.
void ScaleCut(const PictureBytes& picture, double scaleX, double scaleY, const wxRect& area,
              uint8_t* out);

// Draws the displayed pixels of `area` (clipped to the displayed extent) at
// their displayed positions in `dc`'s logical coordinates. Works on any
// drawing context (window, memory bitmap, printer); costs what `area` costs,
// whatever the scale.
void DrawPictureCut(wxDC& dc, const PictureBytes& picture, double scaleX, double scaleY,
                    const wxRect& area);

// A reduced picture kept as a bitmap for as long as neither the pixels nor
// the zoom change, so scrolling a zoomed-out picture only copies pixels.
class ReducedPictureCache {
 public:
  // Draws `area` of the picture reduced to the scales (each at most 1).
  // `version` changes whenever the pixels change.
  void Draw(wxDC& dc, const PictureBytes& picture, double scaleX, double scaleY,
            unsigned long version, const wxRect& area);
  void Forget() { bitmap_ = wxBitmap(); }

 private:
  wxBitmap bitmap_;
  const uint8_t* rgb_ = nullptr;
  int width_ = 0, height_ = 0;
  double scaleX_ = 0, scaleY_ = 0;
  unsigned long version_ = 0;
};
