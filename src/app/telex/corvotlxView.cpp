#include "app/telex/corvotlxView.h"

#include <wx/mdi.h>

#include "app/corvoApp.h"

wxIMPLEMENT_DYNAMIC_CLASS(corvotlxView, wxView);

MyTextWindow::MyTextWindow(wxView* owner, wxMDIChildFrame* frame, const wxPoint& pos,
                           const wxSize& size, long style)
    : wxTextCtrl(frame, wxID_ANY, wxString(), pos, size, style, wxDefaultValidator, "text"),
      view(owner) {}

bool corvotlxView::OnCreate(wxDocument* doc, long) {
  frame = wxGetApp().CreateChildFrame(doc, this, false);
  const wxSize size = frame->GetClientSize();
  textsw = new MyTextWindow(this, frame, wxPoint(0, 0), size, wxTE_MULTILINE);
  frame->SetTitle("Telex Viewer");
  frame->Show(true);
  Activate(true);
  return true;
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
