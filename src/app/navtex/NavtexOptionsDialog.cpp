/*
 * Builds the dialog with one check box per letter for stations and for subjects, and turns the
 * boxes back into a selection on request. The constructor creates both groups of boxes, then sets
 * them from the given selection, and last forces the mandatory subjects on. The caller's selection
 * is never written to: Chosen() reads the boxes into a new one.
 */
#include "app/navtex/NavtexOptionsDialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include "app/WxText.h"
#include "app/navtex/MessageRows.h"

NavtexOptionsDialog::NavtexOptionsDialog(wxWindow* parent, const NavtexSelection& selection)
    : wxDialog(parent, wxID_ANY, "NAVTEX Options", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
  auto* columns = new wxBoxSizer(wxHORIZONTAL);
  columns->Add(Letters("Stations", "station", stations_, 4, false), 0, wxALL | wxEXPAND, 5);
  columns->Add(Letters("Subjects", "subject", subjects_, 2, true), 1, wxALL | wxEXPAND, 5);
  // Letters() must have filled both arrays by now, because Check() dereferences the pointers.
  Check(stations_, selection.Stations());
  Check(subjects_, selection.Subjects());
  // Runs after Check(), so a selection that lacks these letters still shows them checked.
  // Checked() reads disabled boxes too, so they are part of what Chosen() returns.
  for (char letter : kMandatorySubjects) {
    SubjectBox(letter)->SetValue(true);
    SubjectBox(letter)->Disable();
  }
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(columns, 1, wxEXPAND);
  top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxEXPAND, 5);
  SetSizerAndFit(top);
}

// A box of letter check boxes with "All" and "None" under them; subjects
// show their names.
wxSizer* NavtexOptionsDialog::Letters(const wxString& title, const char* name, Boxes& boxes,
                                      int columns, bool subjects) {
  auto* box = new wxStaticBoxSizer(wxVERTICAL, this, title);
  auto* grid = new wxFlexGridSizer(columns, 2, 8);
  for (char letter : kAllLetters) {
    const wxString label = ToWx(subjects ? SubjectLabel(letter) : std::string(1, letter));
    // A reference to the array slot, so the new box is stored for the other methods; 'C' goes to
    // slot 2.
    wxCheckBox*& check = boxes[Index(letter)];
    check = new wxCheckBox(box->GetStaticBox(), wxID_ANY, label, wxDefaultPosition, wxDefaultSize,
                           0, wxDefaultValidator, wxString::Format("%s_%c", name, letter));
    grid->Add(check);
  }
  box->Add(grid, 1, wxALL | wxEXPAND, 5);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* all = new wxButton(box->GetStaticBox(), wxID_ANY, "All", wxDefaultPosition, wxDefaultSize,
                           0, wxDefaultValidator, wxString::Format("%s_all", name));
  auto* none = new wxButton(box->GetStaticBox(), wxID_ANY, "None", wxDefaultPosition, wxDefaultSize,
                            0, wxDefaultValidator, wxString::Format("%s_none", name));
  // Bound on the dialog by button id, as button events travel up to the parent. The captured
  // `boxes` is a member array, so it lives as long as the handler can run.
  Bind(
      wxEVT_BUTTON, [&boxes](wxCommandEvent&) { SetAll(boxes, true); }, all->GetId());
  Bind(
      wxEVT_BUTTON, [&boxes](wxCommandEvent&) { SetAll(boxes, false); }, none->GetId());
  buttons->Add(all, 0, wxRIGHT, 5);
  buttons->Add(none);
  box->Add(buttons, 0, wxALL, 5);
  return box;
}

void NavtexOptionsDialog::Check(Boxes& boxes, const std::string& letters) {
  for (char letter : kAllLetters)
    boxes[Index(letter)]->SetValue(letters.find(letter) != std::string::npos);
}

// The letters come out in the order of kAllLetters; no checked box gives an empty string.
std::string NavtexOptionsDialog::Checked(const Boxes& boxes) {
  std::string letters;
  for (char letter : kAllLetters)
    if (boxes[Index(letter)]->GetValue()) letters.push_back(letter);
  return letters;
}

// Disabled boxes (the subjects always kept) stay as they are.
void NavtexOptionsDialog::SetAll(Boxes& boxes, bool on) {
  for (wxCheckBox* box : boxes)
    if (box->IsEnabled()) box->SetValue(on);
}

NavtexSelection NavtexOptionsDialog::Chosen() const {
  NavtexSelection chosen;
  chosen.SetStations(Checked(stations_));
  chosen.SetSubjects(Checked(subjects_));
  return chosen;
}
