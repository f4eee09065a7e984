#pragma once
// The pixels a picture window shows: a picture enlarged or reduced by
// nearest neighbour, and only the part that is on screen.
//
// Displayed pixel (u, v) shows picture pixel (floor(u / scaleX),
// floor(v / scaleY)), so a click and a drawn pixel agree at every zoom.

#include <cstddef>
#include <cstdint>
#include <vector>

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

// The same as 32-bit pixels 0x00RRGGBB, rows `stride` pixels apart.
void ScaleCutXrgb(const PictureBytes& picture, double scaleX, double scaleY, const wxRect& area,
                  uint32_t* out, std::size_t stride);

// Draws the displayed pixels of `area` (clipped to the displayed extent) at
// their displayed positions in `dc`'s logical coordinates. Works on any
// drawing context (window, memory bitmap, printer); costs what `area` costs,
// whatever the scale. `inverted`: each colour reversed (255 - value), as the
// trim-edges tool shows the part it will keep.
void DrawPictureCut(wxDC& dc, const PictureBytes& picture, double scaleX, double scaleY,
                    const wxRect& area, bool inverted = false);

// A reduced picture kept as a bitmap for as long as neither the pixels nor
// the zoom change, so scrolling a zoomed-out picture only copies pixels.
class ReducedPictureCache {
 public:
  // Draws `area` of the picture reduced to the scales (each at most 1).
  // `version` changes whenever the pixels change.
  void Draw(wxDC& dc, const PictureBytes& picture, double scaleX, double scaleY,
            unsigned long version, const wxRect& area);
  void Forget() {
    pixels_.clear();
    bitmap_ = wxBitmap();
  }

 private:
  std::vector<uint32_t> pixels_;  // the whole reduced picture, 0x00RRGGBB
  wxSize size_;
  wxBitmap bitmap_;  // made from pixels_ only for contexts without cairo
  const uint8_t* rgb_ = nullptr;
  int width_ = 0, height_ = 0;
  double scaleX_ = 0, scaleY_ = 0;
  unsigned long version_ = 0;
};
