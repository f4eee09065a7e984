#include "app/WindowDrawSurface.h"

#include <wx/dcclient.h>
#include <wx/image.h>
#include <wx/window.h>

#include "app/ImageScaling.h"
#include "app/WxText.h"

WindowDrawSurface::WindowDrawSurface(wxWindow& window) : window_(window) {
  DefaultPenAndBrush();
}

WindowDrawSurface::~WindowDrawSurface() = default;

void WindowDrawSurface::FinishDrawing() {
  dc_.reset();
}

// A hidden monitor shows nothing, so there is nothing to draw; the engines
// draw all the same and need not know.
void WindowDrawSurface::Draw(const std::function<void(wxDC&)>& draw) {
  if (!window_.IsShownOnScreen()) {
    dc_.reset();
    return;
  }
  if (!dc_) dc_ = std::make_unique<wxClientDC>(&window_);
  draw(*dc_);
}

void WindowDrawSurface::ClientSize(int& width, int& height) const {
  window_.GetClientSize(&width, &height);
}

void WindowDrawSurface::SetClientSize(int width, int height) {
  dc_.reset();
  window_.SetClientSize(width, height);
}

void WindowDrawSurface::SetPen(Rgb colour, int width) {
  pen_ = wxPen(wxColour(colour.r, colour.g, colour.b), width, wxPENSTYLE_SOLID);
}

void WindowDrawSurface::DefaultPenAndBrush() {
  pen_ = wxPen(*wxBLACK, 1, wxPENSTYLE_SOLID);
  brush_ = wxBrush(*wxWHITE, wxBRUSHSTYLE_SOLID);
}

void WindowDrawSurface::Rectangle(int x, int y, int width, int height) {
  Draw([&](wxDC& dc) {
    dc.SetPen(pen_);
    dc.SetBrush(brush_);
    dc.DrawRectangle(x, y, width, height);
  });
}

void WindowDrawSurface::Line(int x1, int y1, int x2, int y2) {
  Draw([&](wxDC& dc) {
    dc.SetPen(pen_);
    dc.DrawLine(x1, y1, x2, y2);
  });
}

void WindowDrawSurface::Text(const std::string& text, int x, int y) {
  Draw([&](wxDC& dc) { dc.DrawText(ToWx(text), x, y); });
}

void WindowDrawSurface::ScaledImage(const uint8_t* image, int width, int height, int x, int y,
                                    int scaledWidth, int scaledHeight, int firstChangedRow,
                                    int lastChangedRow) {
  if (image == nullptr || width <= 0 || height <= 0 || scaledWidth <= 0 || scaledHeight <= 0)
    return;
  // A window that changed size shows the whole picture afresh.
  if (scaledWidth != shownWidth_ || scaledHeight != shownHeight_) {
    firstChangedRow = 0;
    lastChangedRow = height;
    shownWidth_ = scaledWidth;
    shownHeight_ = scaledHeight;
  }
  const RowRange rows = ScaledRowsShowing(firstChangedRow, lastChangedRow, height, scaledHeight);
  if (rows.Empty()) return;
  strip_.resize(static_cast<std::size_t>(rows.last - rows.first) * scaledWidth * 3);
  ScaleRowsNearest(image, width, height, scaledWidth, scaledHeight, rows, strip_.data());
  // The image only borrows the strip's bytes.
  const wxImage strip(scaledWidth, rows.last - rows.first, strip_.data(), true);
  const wxBitmap bitmap(strip);
  Draw([&](wxDC& dc) { dc.DrawBitmap(bitmap, x, y + rows.first); });
}
