#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include "GuiSupport.h"
#include "app/WindowDrawSurface.h"

namespace {

// Draws into a bitmap instead of the screen, so the result can be read back.
class MemorySurface : public WindowDrawSurface {
 public:
  MemorySurface(wxWindow& window, int width, int height)
      : WindowDrawSurface(window), bitmap(width, height, 24) {
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(wxColour(0, 0, 255)));
    dc.Clear();
  }
  wxImage Picture() const { return bitmap.ConvertToImage(); }
  wxBitmap bitmap;

 protected:
  void Draw(const std::function<void(wxDC&)>& draw) override {
    wxMemoryDC dc(bitmap);
    draw(dc);
  }
};

wxColour At(const wxImage& image, int x, int y) {
  return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

}  // namespace

TEST(WindowDrawSurface, RectanglesUseTheDefaultPenAndBrush) {
  wxFrame window(nullptr, wxID_ANY, "monitor");
  MemorySurface surface(window, 100, 60);
  surface.Rectangle(10, 10, 40, 20);
  const wxImage p = surface.Picture();
  EXPECT_EQ(At(p, 30, 10), *wxBLACK);  // top edge
  EXPECT_EQ(At(p, 10, 20), *wxBLACK);  // left edge
  EXPECT_EQ(At(p, 30, 20), *wxWHITE);
  EXPECT_EQ(At(p, 70, 40), wxColour(0, 0, 255));
}

TEST(WindowDrawSurface, TheChosenPenDrawsLines) {
  wxFrame window(nullptr, wxID_ANY, "monitor");
  MemorySurface surface(window, 100, 60);
  surface.SetPen(Rgb{255, 0, 0});
  surface.Line(0, 30, 99, 30);
  surface.DefaultPenAndBrush();
  surface.Line(50, 0, 50, 59);
  const wxImage p = surface.Picture();
  EXPECT_EQ(At(p, 20, 30), *wxRED);
  EXPECT_EQ(At(p, 50, 10), *wxBLACK);
  EXPECT_EQ(At(p, 20, 31), wxColour(0, 0, 255));
}

TEST(WindowDrawSurface, ScaledPicturesRedrawOnlyTheRowsThatChanged) {
  wxFrame window(nullptr, wxID_ANY, "monitor");
  MemorySurface surface(window, 100, 100);
  const int w = 40, h = 80;
  auto picture = [&](int shade) {
    std::vector<uint8_t> bytes(static_cast<std::size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        bytes[(static_cast<std::size_t>(y) * w + x) * 3] = static_cast<uint8_t>(y + shade);
    return bytes;
  };
  const auto before = picture(0), after = picture(100);

  // The first picture at a size is drawn whole, whatever changed.
  surface.ScaledImage(before.data(), w, h, 0, 0, 20, 40, 40, 80);
  EXPECT_EQ(surface.Picture().GetRed(5, 10), 20);  // output row 10 shows source row 20
  EXPECT_EQ(At(surface.Picture(), 25, 30), wxColour(0, 0, 255));  // right of the scaled width

  surface.ScaledImage(after.data(), w, h, 0, 0, 20, 40, 40, 80);  // only the lower half
  const wxImage p = surface.Picture();
  EXPECT_EQ(p.GetRed(5, 10), 20);   // upper half untouched
  EXPECT_EQ(p.GetRed(5, 20), 140);  // output row 20 shows source row 40, redrawn
  EXPECT_EQ(p.GetRed(5, 39), 178);

  surface.ScaledImage(after.data(), w, h, 0, 0, 40, 80, 79, 80);  // a new size: all again
  EXPECT_EQ(surface.Picture().GetRed(5, 10), 110);
}

TEST(WindowDrawSurface, TheWindowsClientSizeIsTheSurfaceSize) {
  wxFrame window(nullptr, wxID_ANY, "monitor");
  WindowDrawSurface surface(window);
  surface.SetClientSize(320, 200);
  int width = 0, height = 0;
  surface.ClientSize(width, height);
  EXPECT_EQ(width, 320);
  EXPECT_EQ(height, 200);
}
