#pragma once
// The view of a fax picture: its MDI child window and the scrolled canvas.

#include <wx/docview.h>

class MyCanvas;
class corvoDoc;
class wxMDIChildFrame;

class corvoView : public wxView {
 public:
  bool OnCreate(wxDocument* doc, long flags) override;
  void OnDraw(wxDC* dc) override;
  void OnUpdate(wxView* sender, wxObject* hint) override;
  bool OnClose(bool deleteWindow) override;
  // The window keeps its title when the document takes its file's name.
  void OnChangeFilename() override;

  // Displayed size = picture size, scroll bars 1 pixel per unit at the origin.
  void ShowAtNaturalSize(int width, int height);

  wxMDIChildFrame* Frame = nullptr;
  MyCanvas* canvas = nullptr;
  int zoomx = 1;
  int zoomy = 1;
  int zoomfact = 1;
  int piwxSize = 0;
  bool IsPrinting = false;

 private:
  corvoDoc* Document() const;
  void OnUpdatePrinting(wxUpdateUIEvent& event);

  wxDECLARE_DYNAMIC_CLASS(corvoView);
  wxDECLARE_EVENT_TABLE();
};
