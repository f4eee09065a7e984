#pragma once
// Every modal dialog and message box the receiver has open, so that a close
// on a signal can end them before it destroys the windows they belong to.
//
// Message boxes are GTK's own dialogs run in GTK's own loop: they never
// report themselves modal to wxDialog::IsModal() and EndModal() cannot end
// them. The toolkit's modal-dialog hook does see every one of them.

#include <wx/modalhook.h>

#include <set>
#include <vector>

class ModalDialogs : public wxModalDialogHook {
 public:
  ModalDialogs() { Register(); }
  ~ModalDialogs() override { Unregister(); }
  ModalDialogs(const ModalDialogs&) = delete;
  ModalDialogs& operator=(const ModalDialogs&) = delete;

  bool AnyOpen() const { return !open_.empty(); }
  // Asks each open dialog, newest first, to end as if cancelled; each is
  // asked once. They have ended when AnyOpen() turns false.
  void EndAll();
  // From now on a dialog that is about to open is cancelled at once instead:
  // nobody is there to answer it.
  void RefuseNew() { refuseNew_ = true; }

 protected:
  int Enter(wxDialog* dialog) override;
  void Exit(wxDialog* dialog) override;

 private:
  std::vector<wxDialog*> open_;
  std::set<wxDialog*> asked_;
  bool refuseNew_ = false;
};
