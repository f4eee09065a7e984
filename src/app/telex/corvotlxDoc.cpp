#include "app/telex/corvotlxDoc.h"

#include <wx/filename.h>

#include "app/WxText.h"
#include "app/corvoApp.h"
#include "app/telex/corvotlxView.h"
#include "common/FileWrite.h"

wxIMPLEMENT_DYNAMIC_CLASS(corvotlxDoc, wxDocument);

MyTextWindow* corvotlxDoc::TextWindow() const {
  auto* view = dynamic_cast<corvotlxView*>(GetFirstView());
  return view ? view->textsw : nullptr;
}

bool corvotlxDoc::OnSaveDocument(const wxString& filename) {
  MyTextWindow* text = TextWindow();
  if (text == nullptr) return false;
  const std::string path = PathFromWx(filename);
  const FileWriteResult written = text->WriteTo(path);
  if (!written.ok) {
    wxGetApp().Notifier().Message("Could not save the text " + path + ": " + written.reason);
    return false;
  }
  Modify(false);
  return true;
}

bool corvotlxDoc::OnOpenDocument(const wxString& filename) {
  // A recent file that has gone away is skipped quietly, as pictures are.
  if (!wxFileName::FileExists(filename)) return false;
  MyTextWindow* text = TextWindow();
  if (text == nullptr || !text->LoadFile(filename)) return false;
  SetFilename(filename, true);
  Modify(false);
  UpdateAllViews();
  return true;
}

bool corvotlxDoc::IsModified() const {
  MyTextWindow* text = TextWindow();
  return wxDocument::IsModified() || (text && text->IsModified());
}

void corvotlxDoc::Modify(bool modified) {
  wxDocument::Modify(modified);
  if (!modified)
    if (MyTextWindow* text = TextWindow()) text->DiscardEdits();
}
