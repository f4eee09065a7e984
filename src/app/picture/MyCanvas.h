#pragma once
// The scrolled drawing window of a picture view.

#include <wx/scrolwin.h>

class corvoView;
class corvoFrame;
class wxMDIChildFrame;

class MyCanvas : public wxScrolledWindow {
 public:
  MyCanvas(corvoView* view, wxMDIChildFrame* frame, const wxPoint& pos, const wxSize& size,
           long style);

  void OnDraw(wxDC& dc) override;
  // Every mouse event goes to the view's tools, with canvas positions.
  void OnMouseEvent(wxMouseEvent& event);

  wxMDIChildFrame* hFrame;
  corvoView* view;  // none once the view has closed
  corvoFrame* mFrame;

 private:
  wxDECLARE_EVENT_TABLE();
};
