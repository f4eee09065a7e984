#pragma once
// "AutoSchedule": the timetable for unattended reception, continuous
// recording instead, the longest a fax may take and what to do on a noisy
// frequency. The working list and its files live in AutoScheduleList; this
// dialog shows and edits it.

#include <wx/dialog.h>

#include <string>

#include "sked/AutoScheduleList.h"

class INotifier;
class wxCheckBox;
class wxComboBox;
class wxListCtrl;
class wxListEvent;
class wxTextCtrl;

class CSked : public wxDialog {
 public:
  // `folder`: the working folder, ending in "/"; `utcOffset`: hours from
  // local time to UTC now. Loads "default.skd" from the folder.
  CSked(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
        const std::string& folder, float utcOffset, INotifier& notifier);

  bool TransferDataToWindow() override;
  // Refuses (and says why) a duration that is not 0 to 1440 minutes.
  bool TransferDataFromWindow() override;

  wxComboBox* GetCombo();
  wxTextCtrl* GetStatus();
  wxTextCtrl* GetFilename();
  wxListCtrl* GetListctrl();
  wxTextCtrl* GetDuration();
  wxCheckBox* GetCheckbox();

  // What OK hands the runner: the list as shown.
  const timetable::AutoScheduleList& List() const { return list_; }

  bool m_cont = false;
  int m_dur = 0;
  wxString m_filename = "default.skd";
  wxString m_active = "ACTIVE";
  wxComboBox* PCR = nullptr;

 private:
  void Tell(const std::optional<std::string>& message);
  void RebuildList();
  void OnRefresh(wxCommandEvent& event);
  void OnLookup(wxCommandEvent& event);
  void OnRead(wxCommandEvent& event);
  void OnListbox(wxListEvent& event);
  void OnAdd(wxCommandEvent& event);
  void OnClear(wxCommandEvent& event);
  void OnClearAll(wxCommandEvent& event);
  void OnSave(wxCommandEvent& event);
  void OnPCR1000(wxCommandEvent& event);

  std::string folder_;
  INotifier& notifier_;
  timetable::AutoScheduleList list_;

  wxDECLARE_EVENT_TABLE();
};
