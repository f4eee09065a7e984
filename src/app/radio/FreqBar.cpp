#include "app/radio/FreqBar.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/Ids.h"

namespace {

// The lists start with a placeholder and empty rows, refilled from the
// station database when the toolbox is initialised.
wxComboBox* List(wxWindow* parent, int id, int width, const char* first, int items) {
  wxArrayString entries;
  entries.Add(first);
  for (int i = 0; i < items; ++i) entries.Add("Item");
  return new wxComboBox(parent, id, wxString(), wxDefaultPosition, wxSize(width, -1), entries,
                        wxCB_DROPDOWN);
}

void AddButton(wxWindow* parent, wxSizer* row, int id, const char* label, int width) {
  row->Add(new wxButton(parent, id, label, wxDefaultPosition, wxSize(width, -1)), 0,
           wxALIGN_CENTER_VERTICAL);
}

}  // namespace

wxSizer* FreqBar(wxWindow* parent, bool call_fit, bool set_sizer) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  const auto add = [row](wxWindow* control) { row->Add(control, 0, wxALIGN_CENTER_VERTICAL); };
  add(List(parent, ID_STNCOMBO, 140, "NO STATIONS", 11));
  AddButton(parent, row, ID_FREQSET, "Freq>", 45);
  add(List(parent, ID_FREQCOMBO, 65, "NO FRQ", 8));
  add(new wxStaticText(parent, ID_TEXT, "<DB REC>"));
  add(new wxTextCtrl(parent, ID_FREQINUSE, wxString(), wxDefaultPosition, wxSize(60, -1),
                     wxTE_READONLY));
  add(new wxStaticText(parent, ID_TEXT, "SSB"));
  add(new wxTextCtrl(parent, ID_SSB, wxString(), wxDefaultPosition, wxSize(50, -1)));
  AddButton(parent, row, ID_SETRADIO, "Set", 25);
  AddButton(parent, row, ID_POW, "Pow", 30);
  AddButton(parent, row, ID_ATTEN, "Att", 30);
  AddButton(parent, row, ID_DOWN1K, "<<", 25);
  AddButton(parent, row, ID_DOWN100, "<", 20);
  AddButton(parent, row, ID_UP100, ">", 20);
  AddButton(parent, row, ID_UP1K, ">>", 25);
  AddButton(parent, row, ID_VOLDOWN, "Vol<", 25);
  AddButton(parent, row, ID_VOLUP, ">Vol", 25);
  if (set_sizer) {
    parent->SetSizer(row);
    if (call_fit) row->SetSizeHints(parent);
  }
  return row;
}
