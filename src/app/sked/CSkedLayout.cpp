// The "AutoSchedule" dialog's controls, top to bottom.

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/Ids.h"
#include "app/sked/CSkedLayout.h"

namespace {

void AddButtons(wxWindow* parent, wxSizer* row,
                std::initializer_list<std::pair<int, const char*>> buttons) {
  for (auto [id, label] : buttons) row->Add(new wxButton(parent, id, label), 0, wxALL, 5);
}

wxSizer* DurationRow(wxWindow* parent) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticText(parent, ID_TEXT, "Each Fax has a maximum duration of "), 0,
           wxALIGN_CENTER_VERTICAL | wxALL, 5);
  row->Add(new wxTextCtrl(parent, ID_DURATIONX, wxString(), wxDefaultPosition, wxSize(30, -1)),
           0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  row->Add(new wxStaticText(parent, ID_TEXT, "minutes (0 for Maximum)"), 0,
           wxALIGN_CENTER_VERTICAL | wxALL, 5);
  return row;
}

wxSizer* FileRow(wxWindow* parent) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticText(parent, ID_TEXT, "Schedule File:"), 0,
           wxALIGN_CENTER_VERTICAL | wxALL, 5);
  row->Add(new wxTextCtrl(parent, ID_FILENAMEX, wxString(), wxDefaultPosition, wxSize(100, -1),
                          wxTE_READONLY),
           0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  row->Add(new wxTextCtrl(parent, ID_STATUS, wxString(), wxDefaultPosition, wxSize(80, -1),
                          wxTE_READONLY),
           0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  return row;
}

wxSizer* Group(wxWindow* parent, const char* title, wxSizer* content) {
  auto* group = new wxStaticBoxSizer(new wxStaticBox(parent, wxID_ANY, title), wxVERTICAL);
  group->Add(content, 0, wxALL, 2);
  return group;
}

}  // namespace

wxSizer* AutoScheduleLayout(wxWindow* parent) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new wxCheckBox(parent, ID_CHECKBOX,
                          "&Check here for continuous recording or use schedule:"),
           0, wxALL, 5);
  top->Add(DurationRow(parent), 0, wxALL, 0);
  top->Add(new wxStaticLine(parent, ID_LINE, wxDefaultPosition, wxSize(300, -1)), 0,
           wxEXPAND | wxALL, 5);
  auto* tools = new wxBoxSizer(wxHORIZONTAL);
  AddButtons(parent, tools,
             {{ID_REFRESH, "&Refresh"}, {ID_LOOKUP, "&Database Lookup"}, {ID_READ, "&Read"}});
  top->Add(tools, 0, wxALL, 0);
  top->Add(new wxListCtrl(parent, ID_LISTCTRL, wxDefaultPosition, wxSize(300, 160),
                          wxLC_REPORT | wxSUNKEN_BORDER),
           1, wxEXPAND | wxALL, 5);
  top->Add(FileRow(parent), 0, wxALL, 0);
  auto* dialog = new wxBoxSizer(wxHORIZONTAL);
  AddButtons(parent, dialog, {{wxID_CANCEL, "&Cancel"}, {wxID_OK, "&OK"}});
  top->Add(dialog, 0, wxALL, 0);
  auto* customize = new wxBoxSizer(wxHORIZONTAL);
  AddButtons(parent, customize,
             {{ID_ADD, "&Add Entry"}, {ID_CLEAR, "&Clear Entry"},
              {ID_CLEARALL, "Cl&ear All Entries"}, {ID_SAVE, "&Save"}});
  top->Add(Group(parent, "Customize", customize), 0, wxEXPAND | wxALL, 5);
  wxArrayString choices;
  choices.Add("Disable Auto Frequency Selection");
  choices.Add("Change Frequency When Noisy");
  auto* pcr = new wxBoxSizer(wxHORIZONTAL);
  pcr->Add(new wxComboBox(parent, ID_COMBO, wxString(), wxDefaultPosition, wxSize(200, -1),
                          choices, wxCB_DROPDOWN | wxCB_READONLY),
           0, wxALL, 5);
  top->Add(Group(parent, "PCR 1000 Auto Control", pcr), 0, wxEXPAND | wxALL, 5);
  return top;
}
