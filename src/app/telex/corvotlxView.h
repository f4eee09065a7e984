#pragma once
// The view of a text document: a "Telex Viewer" window with a text control.

#include <wx/docview.h>
#include <wx/textctrl.h>

#include <string>

struct FileWriteResult;

class wxMDIChildFrame;

// Loads and saves files byte for byte: each byte is the character of the
// same code (ISO-8859-1), so a received text with control bytes or bytes
// from 128 up opens and is saved again unchanged.
class MyTextWindow : public wxTextCtrl {
 public:
  MyTextWindow(wxView* view, wxMDIChildFrame* frame, const wxPoint& pos, const wxSize& size,
               long style);

  wxView* view;

  // Writes the text, byte for byte, whole or not at all.
  FileWriteResult WriteTo(const std::string& path);

 protected:
  bool DoLoadFile(const wxString& file, int fileType) override;
  bool DoSaveFile(const wxString& file, int fileType) override;
};

class corvotlxView : public wxView {
 public:
  bool OnCreate(wxDocument* doc, long flags) override;
  void OnDraw(wxDC* dc) override;
  void OnUpdate(wxView* sender, wxObject* hint) override;
  bool OnClose(bool deleteWindow) override;
  // The window keeps its title when the document takes its file's name.
  void OnChangeFilename() override;

  wxMDIChildFrame* frame = nullptr;
  MyTextWindow* textsw = nullptr;

 private:
  wxDECLARE_DYNAMIC_CLASS(corvotlxView);
};
