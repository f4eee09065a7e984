#pragma once
// The monitor windows as drawing surfaces for the engines.

#include <wx/brush.h>
#include <wx/pen.h>

#include <functional>
#include <memory>
#include <vector>

#include "common/Drawing.h"

class wxClientDC;
class wxDC;
class wxWindow;

// One device context serves all the drawing until FinishDrawing(): creating
// one per primitive costs many times the primitive, and the engines draw
// line by line. Call FinishDrawing() before control returns to the event
// loop; hiding, showing or resizing the window also ends the drawing.
class WindowDrawSurface : public IDrawSurface {
 public:
  explicit WindowDrawSurface(wxWindow& window);
  ~WindowDrawSurface() override;

  void FinishDrawing();

  void ClientSize(int& width, int& height) const override;
  void SetClientSize(int width, int height) override;
  void SetPen(Rgb colour, int width = 1) override;
  void DefaultPenAndBrush() override;
  void Rectangle(int x, int y, int width, int height) override;
  void Line(int x1, int y1, int x2, int y2) override;
  void Text(const std::string& text, int x, int y) override;
  void ScaledImage(const uint8_t* image, int width, int height, int x, int y, int scaledWidth,
                   int scaledHeight, int firstChangedRow, int lastChangedRow) override;

 protected:
  // Runs `draw` on a device context for the window; tests draw into memory.
  virtual void Draw(const std::function<void(wxDC&)>& draw);

 private:
  wxWindow& window_;
  std::unique_ptr<wxClientDC> dc_;
  wxPen pen_;
  wxBrush brush_;
  std::vector<uint8_t> strip_;  // scaled rows, reused between calls
  int shownWidth_ = 0, shownHeight_ = 0;  // size of the picture drawn last
};
