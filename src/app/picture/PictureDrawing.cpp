#include "app/picture/PictureDrawing.h"

#include <wx/dc.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

int Side(int pixels, double scale) {
  const double side = std::ceil(pixels * scale - 1e-9);
  return static_cast<int>(std::clamp(side, 1.0, 1e9));
}

int SourceOf(int displayed, double scale, int limit) {
  const int source = static_cast<int>(std::floor(displayed / scale));
  return std::clamp(source, 0, limit - 1);
}

}  // namespace

wxSize DisplayedSize(const PictureBytes& picture, double scaleX, double scaleY) {
  if (picture.rgb == nullptr || picture.width <= 0 || picture.height <= 0 || scaleX <= 0 ||
      scaleY <= 0)
    return {0, 0};
  return {Side(picture.width, scaleX), Side(picture.height, scaleY)};
}

void ScaleCut(const PictureBytes& picture, double scaleX, double scaleY, const wxRect& area,
              uint8_t* out) {
  std::vector<std::size_t> columns(static_cast<std::size_t>(std::max(area.width, 0)));
  for (int u = 0; u < area.width; ++u)
    columns[u] = static_cast<std::size_t>(SourceOf(area.x + u, scaleX, picture.width)) * 3;
  const std::size_t rowBytes = static_cast<std::size_t>(picture.width) * 3;
  // At natural width a displayed row is a plain copy of a piece of a row.
  const bool plainRows = scaleX == 1.0;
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

void DrawPictureCut(wxDC& dc, const PictureBytes& picture, double scaleX, double scaleY,
                    const wxRect& area) {
  const wxSize shown = DisplayedSize(picture, scaleX, scaleY);
  const wxRect cut = area.Intersect(wxRect(shown));
  if (cut.IsEmpty()) return;
  // The toolkit image takes the buffer over and frees it with free().
  auto* bytes = static_cast<uint8_t*>(std::malloc(static_cast<std::size_t>(cut.width) *
                                                  cut.height * 3));
  if (bytes == nullptr) return;
  ScaleCut(picture, scaleX, scaleY, cut, bytes);
  const wxImage image(cut.width, cut.height, bytes, false);
  dc.DrawBitmap(wxBitmap(image), cut.x, cut.y);
}

void ReducedPictureCache::Draw(wxDC& dc, const PictureBytes& picture, double scaleX,
                               double scaleY, unsigned long version, const wxRect& area) {
  const wxSize shown = DisplayedSize(picture, scaleX, scaleY);
  const wxRect cut = area.Intersect(wxRect(shown));
  if (cut.IsEmpty()) return;
  if (!bitmap_.IsOk() || rgb_ != picture.rgb || width_ != picture.width ||
      height_ != picture.height || scaleX_ != scaleX || scaleY_ != scaleY || version_ != version) {
    bitmap_ = wxBitmap();
    auto* bytes = static_cast<uint8_t*>(
        std::malloc(static_cast<std::size_t>(shown.x) * shown.y * 3));
    if (bytes == nullptr) return;
    ScaleCut(picture, scaleX, scaleY, wxRect(shown), bytes);
    bitmap_ = wxBitmap(wxImage(shown.x, shown.y, bytes, false));
    rgb_ = picture.rgb;
    width_ = picture.width;
    height_ = picture.height;
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    version_ = version;
  }
  wxMemoryDC source(bitmap_);
  dc.Blit(cut.x, cut.y, cut.width, cut.height, &source, cut.x, cut.y);
}
