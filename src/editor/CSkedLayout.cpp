#include "editor/CSkedLayout.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include "editor/Ids.h"

namespace {

wxComboBox* DropDown(wxWindow* parent, int id, int width, const wxString& placeholder) {
  const wxString items[] = {placeholder};
  return new wxComboBox(parent, id, wxString(), wxDefaultPosition, wxSize(width, -1), 1, items,
                        wxCB_DROPDOWN);
}

wxSizer* Labelled(wxWindow* parent, const wxString& label, wxWindow* control) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticText(parent, ID_TEXT, label), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  row->Add(control, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  return row;
}

wxTextCtrl* ReadOnly(wxWindow* parent, int id, int width) {
  return new wxTextCtrl(parent, id, wxString(), wxDefaultPosition, wxSize(width, -1),
                        wxTE_READONLY);
}

wxListCtrl* Report(wxWindow* parent, int id) {
  return new wxListCtrl(parent, id, wxDefaultPosition, wxSize(460, 120),
                        wxLC_REPORT | wxSUNKEN_BORDER);
}

wxSizer* Browser(wxWindow* parent) {
  auto* box = new wxStaticBoxSizer(wxHORIZONTAL, parent, "Station and Global Frequency Browser");
  box->Add(new wxTreeCtrl(parent, ID_TREECTRL, wxDefaultPosition, wxSize(260, 100),
                          wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_ROW_LINES | wxSUNKEN_BORDER),
           0, wxALL, 5);
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(new wxStaticText(parent, ID_TEXT, "Browse All \nFrequencies:", wxDefaultPosition,
                               wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL),
              0, wxALIGN_CENTER | wxALL, 5);
  column->Add(new wxStaticText(parent, ID_TEXT, "Frequency"), 0, wxALIGN_CENTER | wxALL, 5);
  column->Add(DropDown(parent, ID_GLOBALFREQ, 100, "ComboItem"), 0, wxALIGN_CENTER | wxALL, 5);
  box->Add(column, 0, wxALL, 5);
  return box;
}

wxSizer* Buttons(wxWindow* parent) {
  auto* column = new wxBoxSizer(wxVERTICAL);
  const std::pair<int, const char*> buttons[] = {
      {ID_READ, "&Read"}, {ID_SAVE, "&Save"}, {ID_CLEAR, "&Clear"}, {ID_DELETE, "&Delete"}};
  for (const auto& [id, label] : buttons)
    column->Add(new wxButton(parent, id, label), 0, wxALIGN_CENTER | wxALL, 5);
  auto* markers = new wxBoxSizer(wxHORIZONTAL);
  markers->Add(new wxButton(parent, ID_288, "&288", wxDefaultPosition, wxSize(37, -1)), 0, wxALL,
               5);
  markers->Add(new wxButton(parent, ID_576, "&576", wxDefaultPosition, wxSize(36, -1)), 0, wxALL,
               5);
  column->Add(markers, 0, wxALIGN_CENTER);
  return column;
}

}  // namespace

wxSizer* TabulaDlg(wxWindow* parent) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* first = new wxBoxSizer(wxHORIZONTAL);
  first->Add(Browser(parent), 0, wxALL, 5);
  first->Add(Buttons(parent), 0, wxALL, 5);
  top->Add(first, 0, wxALIGN_CENTER);
  top->Add(Labelled(parent, "Station Name", ReadOnly(parent, ID_STATNAME, 180)), 0, wxLEFT, 5);
  auto* station = new wxBoxSizer(wxHORIZONTAL);
  station->Add(Labelled(parent, "Station ID", ReadOnly(parent, ID_STATID, 40)));
  station->Add(Labelled(parent, "Frequencies", DropDown(parent, ID_LOCALFREQ, 100, "Item")));
  station->Add(Labelled(parent, "UTC Offset", ReadOnly(parent, ID_UTC, 60)));
  top->Add(station, 0, wxLEFT, 5);
  top->Add(Report(parent, ID_LISTCTRL), 1, wxEXPAND | wxALL, 5);
  top->Add(new wxStaticText(parent, ID_TEXT, "Reception Schedule"), 0, wxLEFT, 10);
  top->Add(Report(parent, ID_SKEDLIST), 1, wxEXPAND | wxALL, 5);
  parent->SetSizer(top);
  top->SetSizeHints(parent);
  return top;
}
