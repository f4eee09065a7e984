#pragma once
// The reception status dialog: six read-only values and an OK button.

#include <wx/dialog.h>

class wxSizer;

wxSizer* FaxStatus(wxWindow* parent, bool call_fit = true, bool set_sizer = true);

class CSystat : public wxDialog {
 public:
  CSystat(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos);

  bool TransferDataToWindow() override;

  wxString m_connection;
  wxString m_autostart;
  wxString m_timer;
  wxString m_next_fax;
  wxString m_bufsize;
  wxString m_demodulator;
};
