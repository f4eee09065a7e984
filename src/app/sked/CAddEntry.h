#pragma once
// "Add Entry": one timetable entry typed in by hand.

#include <wx/dialog.h>

#include "sked/AddEntry.h"

class INotifier;
class wxCheckBox;
class wxTextCtrl;

class CAddEntry : public wxDialog {
 public:
  CAddEntry(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
            INotifier& notifier);

  wxCheckBox* GetCheckbox();
  wxTextCtrl* GetFreq();
  wxTextCtrl* GetDescr();
  wxTextCtrl* GetMm();
  wxTextCtrl* GetHh();

  bool TransferDataToWindow() override;
  // Shows a message for every check the fields fail; the dialog stays open
  // until they all pass.
  bool TransferDataFromWindow() override;

  // The entry the fields make, once they passed.
  std::string Entry() const { return timetable::BuildEntry(fields_); }

  bool Valid = false;
  bool m_ioc = false;
  wxString m_frequency;
  wxString m_description;
  int m_mm = 0;
  int m_hh = 0;
  wxString sm_mm;
  wxString sm_hh;

 private:
  INotifier& notifier_;
  timetable::AddEntryFields fields_;
};
