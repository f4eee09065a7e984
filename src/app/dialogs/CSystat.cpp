#include "app/dialogs/CSystat.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/Ids.h"

wxSizer* FaxStatus(wxWindow* parent, bool call_fit, bool set_sizer) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* grid = new wxFlexGridSizer(2, 0, 0);
  for (auto [id, label] : {std::pair{ID_CONNECTION, "Connection"},
                           {ID_AUTOSTART, "AutoStart"},
                           {ID_AUTOSCHED, "AutoSched"},
                           {ID_NEXTFAX, "Next fax"},
                           {ID_BUFFERSIZE, "Buffer Size"},
                           {ID_DEMODSTATUS, "Demodulator"}}) {
    grid->Add(new wxStaticText(parent, ID_TEXT, label), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // The demodulator's field also shows the fax tuning found ("Enhanced,
    // 1500/2300 Hz"), wider than the others' words.
    const int width = id == ID_DEMODSTATUS ? 200 : 140;
    grid->Add(
        new wxTextCtrl(parent, id, wxString(), wxDefaultPosition, wxSize(width, -1), wxTE_READONLY),
        0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  }
  top->Add(grid, 0, wxALL, 5);
  top->Add(new wxButton(parent, wxID_OK, "OK"), 0, wxALIGN_CENTER | wxALL, 5);
  if (set_sizer) {
    parent->SetSizer(top);
    if (call_fit) top->SetSizeHints(parent);
  }
  return top;
}

CSystat::CSystat(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos)
    : wxDialog(parent, id, title, pos, wxDefaultSize, wxDEFAULT_DIALOG_STYLE) {
  FaxStatus(this, true, true);
}

bool CSystat::TransferDataToWindow() {
  static_cast<wxTextCtrl*>(FindWindow(ID_CONNECTION))->ChangeValue(m_connection);
  static_cast<wxTextCtrl*>(FindWindow(ID_AUTOSTART))->ChangeValue(m_autostart);
  static_cast<wxTextCtrl*>(FindWindow(ID_AUTOSCHED))->ChangeValue(m_timer);
  static_cast<wxTextCtrl*>(FindWindow(ID_NEXTFAX))->ChangeValue(m_next_fax);
  static_cast<wxTextCtrl*>(FindWindow(ID_BUFFERSIZE))->ChangeValue(m_bufsize);
  static_cast<wxTextCtrl*>(FindWindow(ID_DEMODSTATUS))->ChangeValue(m_demodulator);
  return true;
}
