#include "app/ModalDialogs.h"

#include <gtk/gtk.h>
#include <wx/dialog.h>

#include <algorithm>

namespace {

// A dialog in the toolkit's modal loop ends through EndModal(); a native GTK
// dialog (a message box) ends when it is given a response, the one closing
// its window would give.
void EndAsCancelled(wxDialog& dialog) {
  if (dialog.IsModal()) {
    dialog.EndModal(wxID_CANCEL);
    return;
  }
  GtkWidget* widget = dialog.GetHandle();
  if (widget != nullptr && GTK_IS_DIALOG(widget))
    gtk_dialog_response(GTK_DIALOG(widget), GTK_RESPONSE_DELETE_EVENT);
}

}  // namespace

void ModalDialogs::EndAll() {
  for (auto dialog = open_.rbegin(); dialog != open_.rend(); ++dialog)
    if (asked_.insert(*dialog).second) EndAsCancelled(**dialog);
}

int ModalDialogs::Enter(wxDialog* dialog) {
  if (refuseNew_) return wxID_CANCEL;
  open_.push_back(dialog);
  return wxID_NONE;
}

void ModalDialogs::Exit(wxDialog* dialog) {
  open_.erase(std::remove(open_.begin(), open_.end(), dialog), open_.end());
  asked_.erase(dialog);
}
