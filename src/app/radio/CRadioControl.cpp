#include "app/radio/CRadioControl.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/Ids.h"

wxSizer* SetRadio(wxWindow* parent, bool call_fit, bool set_sizer) {
  auto* grid = new wxFlexGridSizer(3, 0, 0);
  const auto add = [grid](wxWindow* control) {
    grid->Add(control, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  };
  add(new wxStaticText(parent, ID_TEXT, "Frequency (khz)"));
  add(new wxTextCtrl(parent, ID_FREQ, wxString(), wxDefaultPosition, wxSize(80, -1)));
  add(new wxButton(parent, wxID_OK, "&OK"));
  add(new wxStaticText(parent, ID_TEXT, "BFO"));
  add(new wxSpinCtrl(parent, ID_BFO, "-2000", wxDefaultPosition, wxSize(100, -1),
                     wxSP_ARROW_KEYS, -3000, 3000, -2000));
  add(new wxButton(parent, wxID_CANCEL, "&Cancel"));
  add(new wxCheckBox(parent, ID_ATTEN, "Att"));
  add(new wxCheckBox(parent, ID_POWERBOX, "Power"));
  if (set_sizer) {
    parent->SetSizer(grid);
    if (call_fit) grid->SetSizeHints(parent);
  }
  return grid;
}

CRadioControl::CRadioControl(wxWindow* parent, wxWindowID id, const wxString& title,
                             const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style) {
  SetRadio(this, true, true);
}

wxCheckBox* CRadioControl::GetAtten() {
  return static_cast<wxCheckBox*>(FindWindow(ID_ATTEN));
}
wxTextCtrl* CRadioControl::GetFreq() {
  return static_cast<wxTextCtrl*>(FindWindow(ID_FREQ));
}
wxCheckBox* CRadioControl::GetPowerbox() {
  return static_cast<wxCheckBox*>(FindWindow(ID_POWERBOX));
}
wxSpinCtrl* CRadioControl::GetBfo() {
  return static_cast<wxSpinCtrl*>(FindWindow(ID_BFO));
}

bool CRadioControl::TransferDataToWindow() {
  GetAtten()->SetValue(m_atten);
  GetFreq()->SetValue(m_freq);
  GetPowerbox()->SetValue(m_power);
  return true;
}

bool CRadioControl::TransferDataFromWindow() {
  m_atten = GetAtten()->GetValue();
  m_freq = GetFreq()->GetValue();
  m_power = GetPowerbox()->GetValue();
  return true;
}
