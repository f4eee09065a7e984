#pragma once
// The whole user interface of the schedule editor: the station tree, the
// browsed station's broadcasts and frequencies, and the reception schedule.
// The logic lives in timetable::ScheduleEditorModel; this dialog shows it
// and passes the user's choices on.

#include <wx/dialog.h>
#include <wx/treectrl.h>

#include <array>
#include <optional>
#include <string>

#include "common/Notifier.h"
#include "sked/EditorFolders.h"
#include "sked/ScheduleEditorModel.h"

class wxComboBox;
class wxListCtrl;
class wxListEvent;
class wxTextCtrl;

struct EditorSetup {
  ISettings* settings = nullptr;     // the receiver's store "NIMBUSRX"
  timetable::EditorFolders folders;  // database and working folder
  float utcOffset = 0.0f;            // hours to add to local time for UTC
  INotifier* notifier = nullptr;     // messages; a "Message" box when null
};

class CSkedDlg : public wxDialog {
 public:
  CSkedDlg(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
           const wxSize& size, long style, const EditorSetup& setup);

  bool TransferDataToWindow() override;
  bool TransferDataFromWindow() override { return true; }

  wxListCtrl* GetSkedlist() const;
  wxListCtrl* GetListctrl() const;
  wxTextCtrl* GetUtc() const;
  wxComboBox* GetLocalfreq() const;
  wxTextCtrl* GetStatid() const;
  wxTextCtrl* GetStatname() const;
  wxComboBox* GetGlobalfreq() const;
  wxTreeCtrl* GetTreectrl() const;

  timetable::ScheduleEditorModel& Model() { return model_; }
  // The region nodes, in the order of their codes "1" to "6".
  const std::array<wxTreeItemId, 6>& Regions() const { return regions_; }

 private:
  void BuildTree();
  void FillGlobalFrequencies();
  void RefreshLists();
  void RebuildSkedList();
  void Tell(const std::optional<std::string>& message);

  void ChangedTree(wxTreeEvent& event);
  void ChangedGlobalFreq(wxCommandEvent& event);
  void OnSelect(wxListEvent& event);
  void OnSelectLower(wxListEvent& event);
  void OnLocalFreq(wxCommandEvent& event);
  void On288(wxCommandEvent& event);
  void On586(wxCommandEvent& event);
  void OnDelete(wxCommandEvent& event);
  void OnClear(wxCommandEvent& event);
  void OnRead(wxCommandEvent& event);
  void OnSave(wxCommandEvent& event);

  timetable::ScheduleEditorModel model_;
  INotifier* notifier_;
  std::array<wxTreeItemId, 6> regions_;
};
