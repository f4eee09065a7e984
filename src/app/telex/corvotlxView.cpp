#include "app/telex/corvotlxView.h"

#include <wx/mdi.h>

#include <fstream>
#include <iterator>
#include <string>

#include "app/WxText.h"
#include "app/corvoApp.h"
#include "common/FileWrite.h"

wxIMPLEMENT_DYNAMIC_CLASS(corvotlxView, wxView);

namespace {
const char* const kTitle = "Telex Viewer";
}  // namespace

MyTextWindow::MyTextWindow(wxView* owner, wxMDIChildFrame* frame, const wxPoint& pos,
                           const wxSize& size, long style)
    : wxTextCtrl(frame, wxID_ANY, wxString(), pos, size, style, wxDefaultValidator, "text"),
      view(owner) {}

bool MyTextWindow::DoLoadFile(const wxString& file, int) {
  std::ifstream in(PathFromWx(file), std::ios::binary);
  if (!in) return false;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return false;
  ChangeValue(ToWx(bytes));
  SetInsertionPoint(0);
  DiscardEdits();
  return true;
}

bool MyTextWindow::DoSaveFile(const wxString& file, int) {
  return WriteTo(PathFromWx(file)).ok;
}

FileWriteResult MyTextWindow::WriteTo(const std::string& path) {
  const std::string bytes = FromWx(GetValue());
  const FileWriteResult written = WriteWholeFile(path, bytes.data(), bytes.size());
  if (written.ok) DiscardEdits();
  return written;
}

bool corvotlxView::OnCreate(wxDocument* doc, long) {
  frame = wxGetApp().CreateChildFrame(doc, this, false);
  const wxSize size = frame->GetClientSize();
  textsw = new MyTextWindow(this, frame, wxPoint(0, 0), size, wxTE_MULTILINE);
  frame->SetTitle(kTitle);
  frame->Show(true);
  Activate(true);
  return true;
}

void corvotlxView::OnChangeFilename() {
  if (frame) frame->SetTitle(kTitle);
}

// The text control draws itself.
void corvotlxView::OnDraw(wxDC*) {}
void corvotlxView::OnUpdate(wxView*, wxObject*) {}

bool corvotlxView::OnClose(bool) {
  if (!wxView::OnClose(false)) return false;
  Activate(false);
  // The document framework closes the child frame when it deletes the view.
  return true;
}
