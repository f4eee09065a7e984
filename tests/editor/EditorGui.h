#pragma once
// The schedule editor's dialog on a display (run under xvfb-run -a), made
// in the test process with the shipped station database, a temporary
// working folder and the user's messages recorded instead of shown.

#include <wx/listctrl.h>
#include <wx/treectrl.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/MemorySettings.h"
#include "common/Notifier.h"
#include "editor/CSkedDlg.h"
#include "support/TempFolder.h"
#include "support/WxEvents.h"

class RecordingNotifier : public INotifier {
 public:
  void Message(const std::string& text) override { messages.push_back(text); }
  std::vector<std::string> messages;
};

// The station database the programs ship, as the build copies it.
inline const std::string kShippedDatabase = SG_BINARY_DIR "/data/nimbusrx/";

class EditorDialog {
 public:
  // `stored` are settings the store holds before the dialog starts.
  explicit EditorDialog(const std::vector<std::pair<std::string, std::string>>& stored = {});
  ~EditorDialog();

  CSkedDlg& operator*() { return *dialog; }
  CSkedDlg* operator->() { return dialog; }

  // The children of `parent` in the tree, in order.
  std::vector<wxTreeItemId> Children(wxTreeItemId parent) const;
  std::vector<std::string> Texts(const std::vector<wxTreeItemId>& items) const;
  // The station item named `name`, not valid when there is none.
  wxTreeItemId Station(const std::string& name) const;
  void SelectTree(wxTreeItemId item);
  // Selects `row` of `list` as a click would.
  void SelectRow(wxListCtrl* list, int row);
  void Click(int id);
  std::vector<std::string> Rows(wxListCtrl* list) const;

  TempFolder working;
  MemorySettings settings;
  RecordingNotifier notifier;
  CSkedDlg* dialog = nullptr;
};
