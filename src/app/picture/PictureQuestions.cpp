/*
 * Puts questions in modal dialogs over the application's top window, or sends callers to a
 * replacement object while one is set.
 */
#include "app/picture/PictureQuestions.h"

#include <wx/app.h>
#include <wx/dirdlg.h>
#include <wx/msgdlg.h>

#include "app/WxText.h"

namespace {
// Not owned: an installed object must outlive its use here, until another or null is set.
IPictureQuestions* installed = nullptr;
}  // namespace

Answer DialogQuestions::Ask(const std::string& text, const std::string& caption) {
  wxWindow* parent = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
  switch (wxMessageBox(ToWx(text), ToWx(caption), wxYES_NO | wxCANCEL, parent)) {
    case wxYES:
      return Answer::Yes;
    case wxNO:
      return Answer::No;
    // Any result other than Yes or No counts as Cancel.
    default:
      return Answer::Cancel;
  }
}

std::string DialogQuestions::ChooseFolder(const std::string& message) {
  wxWindow* parent = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
  wxDirDialog chooser(parent, ToWx(message), wxString());
  if (chooser.ShowModal() != wxID_OK) return {};
  return PathFromWx(chooser.GetPath());
}

IPictureQuestions& PictureQuestions() {
  static DialogQuestions dialogs;
  return installed ? *installed : dialogs;
}

void SetPictureQuestions(IPictureQuestions* questions) {
  installed = questions;
}
