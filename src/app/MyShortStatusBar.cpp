#include "app/MyShortStatusBar.h"

#include <wx/bmpbuttn.h>

#include "app/ArtBitmaps.h"
#include "app/Ids.h"

namespace {
constexpr int kStripX = 360, kStripY = 3, kStripWidth = 256, kStripHeight = 17;
}

// clang-format off
wxBEGIN_EVENT_TABLE(MyShortStatusBar, wxStatusBar)
  EVT_SIZE(MyShortStatusBar::OnSize)
  EVT_BUTTON(ID_PALDIS, MyShortStatusBar::OnButton)
wxEND_EVENT_TABLE();
// clang-format on

MyShortStatusBar::MyShortStatusBar(wxWindow* parent)
    : wxStatusBar(parent, wxID_ANY, wxSTB_DEFAULT_STYLE) {
  SetFieldsCount(1);
  bbutim = RgbImage(GreyRamp(kStripWidth, kStripHeight), kStripWidth, kStripHeight);
  bbmp = wxBitmap(bbutim);
  m_bbut = new wxBitmapButton(this, ID_PALDIS, bbmp, wxPoint(kStripX, kStripY),
                              wxSize(kStripWidth, kStripHeight), wxBORDER_NONE);
  SetMinHeight(kStripHeight + 2 * kStripY);
}

void MyShortStatusBar::ShowStrip(const wxImage& strip) {
  bbutim = strip;
  bbmp = wxBitmap(bbutim);
  m_bbut->SetBitmap(bbmp);
  m_bbut->Refresh();
}

// The strip keeps its place however the toolbox is sized.
void MyShortStatusBar::OnSize(wxSizeEvent& event) {
  event.Skip();
}

void MyShortStatusBar::OnButton(wxCommandEvent&) {}
