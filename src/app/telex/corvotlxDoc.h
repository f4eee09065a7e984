#pragma once
// A text document (received telex and NAVTEX, or any text file). It holds no
// data of its own: the view's text window is the storage.

#include <wx/docview.h>

class corvotlxDoc : public wxDocument {
 public:
  bool OnSaveDocument(const wxString& filename) override;
  bool OnOpenDocument(const wxString& filename) override;
  bool IsModified() const override;
  void Modify(bool modified) override;

 private:
  class MyTextWindow* TextWindow() const;

  wxDECLARE_DYNAMIC_CLASS(corvotlxDoc);
};
