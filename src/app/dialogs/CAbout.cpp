#include "app/dialogs/CAbout.h"

#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "app/ArtBitmaps.h"
#include "app/Ids.h"

wxSizer* About(wxWindow* parent, bool call_fit, bool set_sizer) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new wxStaticBitmap(parent, ID_STATICBITMAP, ArtBitmap(Art::AppIcon, 96)), 0,
           wxALIGN_CENTER | wxALL, 10);
  top->Add(new wxStaticText(parent, ID_TEXT, "Stormglass USB 9.04c"), 0, wxALIGN_CENTER | wxALL, 5);
  top->Add(new wxStaticText(parent, ID_TEXT, "Weather Fax Imaging system"), 0,
           wxALIGN_CENTER | wxLEFT | wxRIGHT | wxBOTTOM, 15);
  if (set_sizer) {
    parent->SetSizer(top);
    if (call_fit) top->SetSizeHints(parent);
  }
  return top;
}

CAbout::CAbout(wxWindow* parent, wxWindowID id, const wxString& title)
    : wxDialog(parent, id, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE) {
  About(this, true, true);
}
