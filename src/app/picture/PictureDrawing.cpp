/*
 * Maps displayed positions back to picture pixels by nearest neighbour and puts the result on a
 * drawing context. Both drawing routines first clip the wanted area to the displayed extent, since
 * the scaling loops rely on an area inside it. A cairo context is given 32-bit pixels directly;
 * any other goes through a toolkit bitmap. DrawPictureCut scales just the clipped part on each
 * call, while the cache scales the whole picture once and paints parts of it until the picture,
 * scales or version differ.
 */
#include "app/picture/PictureDrawing.h"

#include <cairo.h>
#include <wx/dc.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The small subtraction keeps rounding noise from adding a pixel: 100 x 1.1 comes out slightly
// above 110 in floating point and must give 110, not 111. A real fraction still rounds up, so 5
// pixels at 0.5 give 3. The clamp keeps at least one pixel and holds the value within int for the
// cast.
int Side(int pixels, double scale) {
  const double side = std::ceil(pixels * scale - 1e-9);
  return static_cast<int>(std::clamp(side, 1.0, 1e9));
}

// At scale 2 displayed position 5 shows source 2; at 0.5 position 2 shows source 4. The clamp
// catches a quotient that rounding pushes up to `limit`, which would read past the row or the
// picture. `limit` must be at least 1.
int SourceOf(int displayed, double scale, int limit) {
  const int source = static_cast<int>(std::floor(displayed / scale));
  return std::clamp(source, 0, limit - 1);
}

}  // namespace

wxSize DisplayedSize(const PictureBytes& picture, double scaleX, double scaleY) {
  // The zero size makes the clipped area empty, so the drawing routines return before they divide
  // by a scale or touch the pixels.
  if (picture.rgb == nullptr || picture.width <= 0 || picture.height <= 0 || scaleX <= 0 ||
      scaleY <= 0)
    return {0, 0};
  return {Side(picture.width, scaleX), Side(picture.height, scaleY)};
}

void ScaleCut(const PictureBytes& picture, double scaleX, double scaleY, const wxRect& area,
              uint8_t* out) {
  // Byte offset of the source pixel for each displayed column, worked out once because it is the
  // same in every row. At scale 0.5 with area.x = 3 the first entry is source pixel 6, byte 18.
  std::vector<std::size_t> columns(static_cast<std::size_t>(std::max(area.width, 0)));
  for (int u = 0; u < area.width; ++u)
    columns[u] = static_cast<std::size_t>(SourceOf(area.x + u, scaleX, picture.width)) * 3;
  const std::size_t rowBytes = static_cast<std::size_t>(picture.width) * 3;
  // At natural width a displayed row is a plain copy of a piece of a row.
  const bool plainRows = scaleX == 1.0;
  // No source row is -1, so the first pass always builds its row and lastRow is set before
  // anything is copied from it.
  int lastSource = -1;
  uint8_t* lastRow = nullptr;
  for (int v = 0; v < area.height; ++v) {
    const int sourceRow = SourceOf(area.y + v, scaleY, picture.height);
    uint8_t* target = out + static_cast<std::size_t>(v) * area.width * 3;
    if (sourceRow == lastSource) {
      // Enlarged rows repeat: copy the row already made.
      std::memcpy(target, lastRow, static_cast<std::size_t>(area.width) * 3);
    } else {
      const uint8_t* source = picture.rgb + static_cast<std::size_t>(sourceRow) * rowBytes;
      if (plainRows) {
        // Only the first offset is used here, so the rest of the row is not clamped and the area
        // must end within the picture's width.
        std::memcpy(target, source + columns.front(), static_cast<std::size_t>(area.width) * 3);
      } else {
        uint8_t* t = target;
        for (const std::size_t c : columns) {
          t[0] = source[c];
          t[1] = source[c + 1];
          t[2] = source[c + 2];
          t += 3;
        }
      }
    }
    lastSource = sourceRow;
    lastRow = target;
  }
}

// Works row by row like ScaleCut, reusing a repeated row, but has no shortcut for natural width
// because three bytes must be packed into each word. Where `stride` exceeds the area's width, the
// words between rows are left untouched.
void ScaleCutXrgb(const PictureBytes& picture, double scaleX, double scaleY, const wxRect& area,
                  uint32_t* out, std::size_t stride) {
  std::vector<std::size_t> columns(static_cast<std::size_t>(std::max(area.width, 0)));
  for (int u = 0; u < area.width; ++u)
    columns[u] = static_cast<std::size_t>(SourceOf(area.x + u, scaleX, picture.width)) * 3;
  const std::size_t rowBytes = static_cast<std::size_t>(picture.width) * 3;
  int lastSource = -1;
  const uint32_t* lastRow = nullptr;
  for (int v = 0; v < area.height; ++v) {
    const int sourceRow = SourceOf(area.y + v, scaleY, picture.height);
    uint32_t* target = out + static_cast<std::size_t>(v) * stride;
    if (sourceRow == lastSource) {
      std::memcpy(target, lastRow, static_cast<std::size_t>(area.width) * 4);
    } else {
      const uint8_t* source = picture.rgb + static_cast<std::size_t>(sourceRow) * rowBytes;
      for (int u = 0; u < area.width; ++u) {
        const uint8_t* p = source + columns[u];
        // Bytes 0x12, 0x34, 0x56 become 0x00123456.
        target[u] = (static_cast<uint32_t>(p[0]) << 16) | (static_cast<uint32_t>(p[1]) << 8) | p[2];
      }
    }
    lastSource = sourceRow;
    lastRow = target;
  }
}

namespace {

// Paints 32-bit pixels (0x00RRGGBB) straight through the drawing context's
// cairo context, at logical position `at`: a toolkit bitmap would convert
// every pixel twice on the way. False when the context is not a cairo one
// (then the caller goes through a bitmap).
bool PaintXrgb(wxDC& dc, uint32_t* pixels, int width, int height, std::size_t stride,
               wxPoint at) {
  wxGraphicsContext* graphics = dc.GetGraphicsContext();
  auto* cairo = graphics ? static_cast<cairo_t*>(graphics->GetNativeContext()) : nullptr;
  if (cairo == nullptr) return false;
  // Cairo borrows the buffer instead of copying it, so the pixels must stay alive until the
  // surface is destroyed. It counts the stride in bytes, four to a pixel.
  cairo_surface_t* surface =
      cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels),
                                          CAIRO_FORMAT_RGB24, width, height,
                                          static_cast<int>(stride * 4));
  cairo_save(cairo);
  // The source is shifted to the same point as the rectangle, so the buffer's first pixel lands at
  // `at`. The save and restore around this keep the caller's source and filter as they were.
  cairo_set_source_surface(cairo, surface, at.x, at.y);
  // The context may carry a scale of its own; nearest keeps cairo from blending neighbouring
  // pixels.
  cairo_pattern_set_filter(cairo_get_source(cairo), CAIRO_FILTER_NEAREST);
  cairo_rectangle(cairo, at.x, at.y, width, height);
  cairo_fill(cairo);
  cairo_restore(cairo);
  cairo_surface_destroy(surface);
  return true;
}

}  // namespace

void DrawPictureCut(wxDC& dc, const PictureBytes& picture, double scaleX, double scaleY,
                    const wxRect& area, bool inverted) {
  const wxSize shown = DisplayedSize(picture, scaleX, scaleY);
  const wxRect cut = area.Intersect(wxRect(shown));
  if (cut.IsEmpty()) return;
  if (dc.GetGraphicsContext() != nullptr) {
    std::vector<uint32_t> pixels(static_cast<std::size_t>(cut.width) * cut.height);
    ScaleCutXrgb(picture, scaleX, scaleY, cut, pixels.data(), static_cast<std::size_t>(cut.width));
    // For a byte, xor with 255 equals 255 - value (0x10 becomes 0xef), so one operation reverses
    // all three colours and leaves the top byte zero.
    if (inverted)
      for (uint32_t& v : pixels) v ^= 0x00ffffffu;
    if (PaintXrgb(dc, pixels.data(), cut.width, cut.height, static_cast<std::size_t>(cut.width),
                  cut.GetTopLeft()))
      return;
  }
  // The toolkit image takes the buffer over and frees it with free().
  auto* bytes = static_cast<uint8_t*>(std::malloc(static_cast<std::size_t>(cut.width) *
                                                  cut.height * 3));
  if (bytes == nullptr) return;
  ScaleCut(picture, scaleX, scaleY, cut, bytes);
  if (inverted)
    for (std::size_t i = 0, n = static_cast<std::size_t>(cut.width) * cut.height * 3; i < n; ++i)
      bytes[i] = static_cast<uint8_t>(255 - bytes[i]);
  const wxImage image(cut.width, cut.height, bytes, false);
  dc.DrawBitmap(wxBitmap(image), cut.x, cut.y);
}

void ReducedPictureCache::Draw(wxDC& dc, const PictureBytes& picture, double scaleX,
                               double scaleY, unsigned long version, const wxRect& area) {
  const wxSize shown = DisplayedSize(picture, scaleX, scaleY);
  const wxRect cut = area.Intersect(wxRect(shown));
  if (cut.IsEmpty()) return;
  // The version is part of the key because pixels edited in place keep the same address and size.
  // An empty buffer, as Forget leaves it, also forces a rebuild.
  if (pixels_.empty() || rgb_ != picture.rgb || width_ != picture.width ||
      height_ != picture.height || scaleX_ != scaleX || scaleY_ != scaleY || version_ != version) {
    size_ = shown;
    pixels_.assign(static_cast<std::size_t>(shown.x) * shown.y, 0);
    ScaleCutXrgb(picture, scaleX, scaleY, wxRect(shown), pixels_.data(),
                 static_cast<std::size_t>(shown.x));
    // Any bitmap still held shows the old pixels; dropping it makes the fallback below build a new
    // one if it is needed.
    bitmap_ = wxBitmap();
    rgb_ = picture.rgb;
    width_ = picture.width;
    height_ = picture.height;
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    version_ = version;
  }
  const std::size_t stride = static_cast<std::size_t>(size_.x);
  // The cut starts inside the whole reduced picture: with rows of 400 and a cut at (10, 2) this is
  // pixel 810. Passing the full stride lets the painter step over the columns outside the cut.
  uint32_t* first = pixels_.data() + static_cast<std::size_t>(cut.y) * stride + cut.x;
  if (PaintXrgb(dc, first, cut.width, cut.height, stride, cut.GetTopLeft())) return;
  if (!bitmap_.IsOk()) {
    wxImage image(size_.x, size_.y, false);
    unsigned char* p = image.GetData();
    for (const uint32_t v : pixels_) {
      *p++ = static_cast<unsigned char>(v >> 16);
      *p++ = static_cast<unsigned char>(v >> 8);
      *p++ = static_cast<unsigned char>(v);
    }
    bitmap_ = wxBitmap(image);
  }
  // The bitmap is laid out in displayed positions, so source and destination coordinates are the
  // same.
  wxMemoryDC source(bitmap_);
  dc.Blit(cut.x, cut.y, cut.width, cut.height, &source, cut.x, cut.y);
}
