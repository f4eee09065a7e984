#pragma once
// The About box: the emblem, the version line and what the program is. It
// has no buttons; its close box ends it.

#include <wx/dialog.h>

class wxSizer;

wxSizer* About(wxWindow* parent, bool call_fit = true, bool set_sizer = true);

class CAbout : public wxDialog {
 public:
  CAbout(wxWindow* parent, wxWindowID id, const wxString& title);
};
