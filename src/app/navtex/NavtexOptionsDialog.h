#pragma once
// "NAVTEX Options": the transmitter identities and the subjects whose
// messages are kept, as a check box per letter. The subjects a ship must
// always see (A, B, D, L) are checked and cannot be unchecked.

#include <wx/dialog.h>

#include <array>
#include <string>

#include "telex/navtex/NavtexSelection.h"

class wxCheckBox;
class wxSizer;

class NavtexOptionsDialog : public wxDialog {
 public:
  NavtexOptionsDialog(wxWindow* parent, const NavtexSelection& selection);

  // What the boxes say now.
  NavtexSelection Chosen() const;

  // The box of a station or subject letter (A-Z), for the tests.
  wxCheckBox* StationBox(char letter) const { return stations_.at(Index(letter)); }
  wxCheckBox* SubjectBox(char letter) const { return subjects_.at(Index(letter)); }

 private:
  using Boxes = std::array<wxCheckBox*, 26>;
  static std::size_t Index(char letter) { return static_cast<std::size_t>(letter - 'A'); }
  wxSizer* Letters(const wxString& title, const char* name, Boxes& boxes, int columns,
                   bool subjects);
  static void Check(Boxes& boxes, const std::string& letters);
  static std::string Checked(const Boxes& boxes);
  static void SetAll(Boxes& boxes, bool on);

  Boxes stations_{};
  Boxes subjects_{};
};
