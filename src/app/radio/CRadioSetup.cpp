#include "app/radio/CRadioSetup.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/Ids.h"
#include "app/WxText.h"

namespace {

wxArrayString PortEntries(const std::vector<std::string>& devices) {
  wxArrayString entries;
  for (int i = 1; i <= 17; ++i) entries.Add(wxString::Format("COM%d", i));
  for (const std::string& device : devices) entries.Add(PathToWx(device));
  return entries;
}

wxArrayString ModelEntries() {
  wxArrayString entries;
  for (const char* model : {"NONE", "ICOM M802", "ICOM M710", "ICOM M700 PRO", "ICOM M710 RT",
                            "IC-PCR1000", "IC-PCR1500", "LOWE HF150", "HAMLIB"}) {
    entries.Add(model);
  }
  return entries;
}

wxSizer* RigGroup(wxWindow* parent, const std::vector<RigModelEntry>& models) {
  auto* group = new wxStaticBoxSizer(
      new wxStaticBox(parent, wxID_ANY, "HAMLIB: any other radio"), wxVERTICAL);
  wxArrayString entries;
  for (const RigModelEntry& model : models) entries.Add(ToWx(model.text));
  auto* grid = new wxFlexGridSizer(2, 0, 0);
  const auto row = [parent, grid](const char* label, wxWindow* control) {
    grid->Add(new wxStaticText(parent, ID_TEXT, label), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    grid->Add(control, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  };
  row("Model", new wxChoice(parent, ID_HAMLIBMODEL, wxDefaultPosition, wxSize(280, -1), entries));
  row("Device or host:port",
      new wxTextCtrl(parent, ID_HAMLIBDEVICE, wxString(), wxDefaultPosition, wxSize(280, -1)));
  row("Speed (0: the model's)",
      new wxTextCtrl(parent, ID_HAMLIBSPEED, wxString(), wxDefaultPosition, wxSize(80, -1)));
  group->Add(grid, 0, wxEXPAND);
  return group;
}

}  // namespace

wxSizer* RadioSetup(wxWindow* parent, bool call_fit, bool set_sizer,
                    const RadioSetupChoices& choices) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* port = new wxBoxSizer(wxHORIZONTAL);
  port->Add(new wxStaticText(parent, ID_TEXT, "Radio COM"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  port->Add(new wxComboBox(parent, ID_COMPORT, wxString(), wxDefaultPosition, wxSize(240, -1),
                           PortEntries(choices.serialDevices), wxCB_DROPDOWN),
            0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  port->Add(new wxButton(parent, wxID_OK, "&OK"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  port->Add(new wxButton(parent, wxID_CANCEL, "&Cancel"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  top->Add(port, 0, wxALL, 5);
  top->Add(new wxStaticText(parent, ID_TEXT, "Please select a radio from the list"), 0,
           wxALL, 5);
  top->Add(new wxComboBox(parent, ID_RADIOLIST, wxString(), wxDefaultPosition, wxSize(200, -1),
                          ModelEntries(), wxCB_DROPDOWN | wxCB_READONLY),
           0, wxALL, 5);
  top->Add(RigGroup(parent, choices.rigModels), 0, wxEXPAND | wxALL, 5);
  if (set_sizer) {
    parent->SetSizer(top);
    if (call_fit) top->SetSizeHints(parent);
  }
  return top;
}

CRadioSetup::CRadioSetup(wxWindow* parent, wxWindowID id, const wxString& title,
                         const wxPoint& pos, const RadioSetupChoices& choices)
    : wxDialog(parent, id, title, pos, wxDefaultSize, wxDEFAULT_DIALOG_STYLE),
      rigModels_(choices.rigModels) {
  RadioSetup(this, true, true, choices);
  m_select = static_cast<wxComboBox*>(FindWindow(ID_RADIOLIST));
  m_comport = static_cast<wxComboBox*>(FindWindow(ID_COMPORT));
  m_rigModel = static_cast<wxChoice*>(FindWindow(ID_HAMLIBMODEL));
  m_rigDevice = static_cast<wxTextCtrl*>(FindWindow(ID_HAMLIBDEVICE));
  m_rigSpeed = static_cast<wxTextCtrl*>(FindWindow(ID_HAMLIBSPEED));
}

void CRadioSetup::SelectRigModel(int number) {
  for (std::size_t i = 0; i < rigModels_.size(); ++i) {
    if (rigModels_[i].number == number) {
      m_rigModel->SetSelection(static_cast<int>(i));
      return;
    }
  }
  m_rigModel->SetSelection(wxNOT_FOUND);
}

int CRadioSetup::RigModel(int fallback) const {
  const int at = m_rigModel->GetSelection();
  if (at == wxNOT_FOUND || at >= static_cast<int>(rigModels_.size())) return fallback;
  return rigModels_[static_cast<std::size_t>(at)].number;
}
