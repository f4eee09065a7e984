#include "app/dialogs/CFaxConfig.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/Ids.h"
#include "app/WxText.h"
#include "app/dialogs/FaxConfigRules.h"
#include "common/Notifier.h"

namespace {

void AddLabelled(wxWindow* parent, wxFlexGridSizer* grid, const char* label, wxWindow* control) {
  grid->Add(new wxStaticText(parent, ID_TEXT, label), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  grid->Add(control, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
}

wxComboBox* Choices(wxWindow* parent, int id, std::initializer_list<const char*> choices,
                    int width = 80) {
  wxArrayString items;
  for (const char* c : choices) items.Add(c);
  return new wxComboBox(parent, id, wxString(), wxDefaultPosition, wxSize(width, -1), items,
                        wxCB_DROPDOWN | wxCB_READONLY);
}

wxStaticBoxSizer* Group(wxWindow* parent, const char* title, wxSizer* content) {
  auto* group = new wxStaticBoxSizer(new wxStaticBox(parent, wxID_ANY, title), wxVERTICAL);
  group->Add(content, 0, wxEXPAND | wxALL, 2);
  return group;
}

wxTextCtrl* TextBox(wxWindow* parent, int id) {
  return new wxTextCtrl(parent, id, wxString(), wxDefaultPosition, wxSize(80, -1));
}

}  // namespace

wxSizer* Config(wxWindow* parent, bool call_fit, bool set_sizer) {
  auto* top = new wxBoxSizer(wxVERTICAL);

  auto* comms = new wxFlexGridSizer(2, 0, 0);
  AddLabelled(parent, comms, "IOC", Choices(parent, ID_IOC, {"288", "576"}));
  AddLabelled(parent, comms, "Speed", Choices(parent, ID_SPEED, {"60", "90", "120", "240"}));
  AddLabelled(parent, comms, "Demodulator",
              Choices(parent, ID_DEMODULATOR, {"Standard", "Enhanced"}, 110));
  top->Add(Group(parent, "Communications", comms), 0, wxEXPAND | wxALL, 5);

  auto* reception = new wxFlexGridSizer(2, 0, 0);
  AddLabelled(parent, reception, "Skew", TextBox(parent, ID_SKEW));
  AddLabelled(parent, reception, "Low P", TextBox(parent, ID_LOWP));
  AddLabelled(parent, reception, "High P", TextBox(parent, ID_HIGHP));
  top->Add(Group(parent, "Reception and AutoStart", reception), 0, wxEXPAND | wxALL, 5);

  auto* controls = new wxBoxSizer(wxVERTICAL);
  for (auto [id, label] : {std::pair{ID_DETECTSTOP, "Detect Stop Tone"},
                           {ID_LOWFREQ, "Low Frequency Mode"},
                           {ID_AUTOON, "AutoSchedule on at Startup"},
                           {ID_RADIO, "Radio Interface"}})
    controls->Add(new wxCheckBox(parent, id, label), 0, wxALL, 4);
  top->Add(Group(parent, "Controls", controls), 0, wxEXPAND | wxALL, 5);

  auto* pictures = new wxBoxSizer(wxVERTICAL);
  for (auto [id, label] : {std::pair{ID_STRAIGHTENRECEIVED, "Straighten received pictures"},
                           {ID_PNGRECEIVED, "Save a PNG beside each picture"}})
    pictures->Add(new wxCheckBox(parent, id, label), 0, wxALL, 4);
  top->Add(Group(parent, "Received pictures", pictures), 0, wxEXPAND | wxALL, 5);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxButton(parent, wxID_OK, "&OK"), 0, wxALL, 5);
  buttons->Add(new wxButton(parent, wxID_CANCEL, "&Cancel"), 0, wxALL, 5);
  top->Add(buttons, 0, wxALIGN_CENTER | wxALL, 5);

  if (set_sizer) {
    parent->SetSizer(top);
    if (call_fit) top->SetSizeHints(parent);
  }
  return top;
}

CFaxConfig::CFaxConfig(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                       INotifier& notifier)
    : wxDialog(parent, id, title, pos, wxDefaultSize, wxDEFAULT_DIALOG_STYLE), notifier_(notifier) {
  Config(this, true, true);
  m_ioc = static_cast<wxComboBox*>(FindWindow(ID_IOC));
  m_speed = static_cast<wxComboBox*>(FindWindow(ID_SPEED));
}

bool CFaxConfig::TransferDataToWindow() {
  static_cast<wxComboBox*>(FindWindow(ID_DEMODULATOR))->SetSelection(m_enhanced ? 1 : 0);
  static_cast<wxCheckBox*>(FindWindow(ID_DETECTSTOP))->SetValue(m_stoptone);
  static_cast<wxCheckBox*>(FindWindow(ID_LOWFREQ))->SetValue(m_low);
  static_cast<wxCheckBox*>(FindWindow(ID_AUTOON))->SetValue(m_auto_start);
  static_cast<wxCheckBox*>(FindWindow(ID_RADIO))->SetValue(m_radioint);
  static_cast<wxCheckBox*>(FindWindow(ID_STRAIGHTENRECEIVED))->SetValue(m_straighten);
  static_cast<wxCheckBox*>(FindWindow(ID_PNGRECEIVED))->SetValue(m_save_png);
  static_cast<wxTextCtrl*>(FindWindow(ID_HIGHP))->ChangeValue(wxString::Format("%i", m_lowpass));
  static_cast<wxTextCtrl*>(FindWindow(ID_LOWP))->ChangeValue(wxString::Format("%i", m_highpass));
  static_cast<wxTextCtrl*>(FindWindow(ID_SKEW))->ChangeValue(wxString::Format("%i", m_skew));
  return true;
}

void CFaxConfig::CheckBox(int id, long low, long high, int& value, const char* message) {
  const std::string text = FromWx(static_cast<wxTextCtrl*>(FindWindow(id))->GetValue());
  if (CheckNumberBox(text, low, high, value)) return;
  notifier_.Message(message);
  Valid = false;
}

bool CFaxConfig::TransferDataFromWindow() {
  Valid = true;
  m_enhanced = static_cast<wxComboBox*>(FindWindow(ID_DEMODULATOR))->GetSelection() == 1;
  m_stoptone = static_cast<wxCheckBox*>(FindWindow(ID_DETECTSTOP))->GetValue();
  m_low = static_cast<wxCheckBox*>(FindWindow(ID_LOWFREQ))->GetValue();
  m_auto_start = static_cast<wxCheckBox*>(FindWindow(ID_AUTOON))->GetValue();
  m_radioint = static_cast<wxCheckBox*>(FindWindow(ID_RADIO))->GetValue();
  m_straighten = static_cast<wxCheckBox*>(FindWindow(ID_STRAIGHTENRECEIVED))->GetValue();
  m_save_png = static_cast<wxCheckBox*>(FindWindow(ID_PNGRECEIVED))->GetValue();
  CheckBox(ID_HIGHP, 0, kPassLimit, m_lowpass, "Invalid Value for LOWP");
  CheckBox(ID_LOWP, 0, kPassLimit, m_highpass, "Invalid Value for highp");
  CheckBox(ID_SKEW, 0, kSkewBoxLimit, m_skew, "Invalid Value for Skew");
  return Valid;
}
