#pragma once
// The toolbox's status bar: one text field, and at (360, 3) a 256 x 17 strip
// showing the palette in use (a grey ramp until a palette is applied).

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/statusbr.h>

class wxBitmapButton;

class MyShortStatusBar : public wxStatusBar {
 public:
  explicit MyShortStatusBar(wxWindow* parent);

  // Shows `strip` (256 x 17) on the palette button.
  void ShowStrip(const wxImage& strip);

  wxBitmapButton* m_bbut = nullptr;
  wxBitmap bbmp;
  wxImage bbutim;

 private:
  void OnSize(wxSizeEvent& event);
  void OnButton(wxCommandEvent& event);
  wxDECLARE_EVENT_TABLE();
};
