#pragma once
// The view of a text document: a "Telex Viewer" window with a text control.

#include <wx/docview.h>
#include <wx/textctrl.h>

class wxMDIChildFrame;

class MyTextWindow : public wxTextCtrl {
 public:
  MyTextWindow(wxView* view, wxMDIChildFrame* frame, const wxPoint& pos, const wxSize& size,
               long style);

  wxView* view;
};

class corvotlxView : public wxView {
 public:
  bool OnCreate(wxDocument* doc, long flags) override;
  void OnDraw(wxDC* dc) override;
  void OnUpdate(wxView* sender, wxObject* hint) override;
  bool OnClose(bool deleteWindow) override;

  wxMDIChildFrame* frame = nullptr;
  MyTextWindow* textsw = nullptr;

 private:
  wxDECLARE_DYNAMIC_CLASS(corvotlxView);
};
