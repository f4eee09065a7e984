#pragma once
// The view of a fax picture: its MDI child window, the scrolled canvas, the
// drawing at every zoom and the mouse tools. The arithmetic (zoom, tool
// geometry, pixel work) is the picture engine's; the view routes commands,
// maps positions and draws.

#include <wx/docview.h>
#include <wx/gdicmn.h>

#include <string>
#include <vector>

#include "app/picture/PictureDrawing.h"
#include "picture/ViewZoom.h"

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

  // Draws the picture into any drawing context: picture pixel (x, y) covers
  // logical positions [x * scaleX, (x + 1) * scaleX) and likewise in y; only
  // the part inside `area` (logical positions) is drawn. Costs what `area`
  // costs at any scale. For the screen, printing and previews alike.
  void DrawPicture(wxDC& dc, double scaleX, double scaleY, const wxRect& area) const;
  // The current horizontal and vertical scale (displayed / picture pixels).
  double ScaleX() const;
  double ScaleY() const;
  // The canvas's scroll offset in displayed pixels.
  wxPoint ScrollOffset() const;

  // Displayed size = picture size, scroll bars 1 pixel per unit at the origin.
  void ShowAtNaturalSize(int width, int height);

  // Mouse entry points, with canvas positions (window position + scroll).
  void OnLButtonDown(wxPoint p);
  void OnLButtonUp(wxPoint p);
  void OnLButtonDblClk(wxPoint p);
  void OnMouseMove(wxPoint p);
  // Ctrl + wheel: `notches` steps about the pointer at window position `p`.
  void ZoomAboutPointer(wxPoint p, int notches);
  // The picture's context menu at canvas position `p`, and what its choice
  // does (a test calls RunContextCommand directly).
  void ShowContextMenu(wxPoint p);
  void RunContextCommand(int id, wxPoint p);
  // The zoom tool's toggle.
  void OnZoom2x();
  // Writes the picture as PNG; false after telling the user why not.
  bool SavePng(const std::string& path);

  wxMDIChildFrame* Frame = nullptr;
  MyCanvas* canvas = nullptr;
  picture::ViewZoom zoom;
  int& zoomx = zoom.zoomx;
  int& zoomy = zoom.zoomy;
  int& zoomfact = zoom.zoomfact;
  int& piwxSize = zoom.piwxSize;

  bool Capture = false;
  wxPoint _Down, _Last, _Up, HoldPoint;
  int HoldScrollx = 0, HoldScrolly = 0;
  // The rubber-band line on screen, in canvas positions.
  std::vector<wxPoint> band;
  // The trim-edges rectangle on screen (canvas positions), shown inverted
  // while dragging and outlined in red while the question is open.
  wxRect trimShown;
  bool trimOutlined = false;
  // Straighten by hand: a drag along a line that should be vertical.
  bool straightening = false;

 private:
  corvoDoc* Document() const;
  PictureBytes Bytes() const;
  void Apply(const picture::ScrollSetting& setting);
  void AfterGeometryChange();
  void RefreshCanvasRect(const wxRect& rect);
  void DrawOverlay(wxDC& dc);
  void DoubleClickAt(wxPoint p);
  void FinishBreakRepair();
  void FinishTrimEdges();
  void FinishStraighten();
  picture::Point PictureAt(wxPoint canvasPosition) const;

  void OnPictureRollright90(wxCommandEvent& event);
  void OnPictureRollleft90deg(wxCommandEvent& event);
  void OnPictureFlipvertically(wxCommandEvent& event);
  void OnPictureSelectportionfortrimming(wxCommandEvent& event);
  void OnPictureCutandpaste(wxCommandEvent& event);
  void OnPictureZoomout(wxCommandEvent& event);
  void OnPictureNormal(wxCommandEvent& event);
  void OnPopupZoomin(wxCommandEvent& event);
  void OnEditCopy(wxCommandEvent& event);
  void OnUpdateEditCopy(wxUpdateUIEvent& event);
  void OnPictureHappyface(wxCommandEvent& event);
  void OnZoomFit(wxCommandEvent& event);
  void OnSavePng(wxCommandEvent& event);
  void OnStraighten(wxCommandEvent& event);
  void OnStraightenAuto(wxCommandEvent& event);
  void OnUpdateTool(wxUpdateUIEvent& event);
  void OnUpdatePrinting(wxUpdateUIEvent& event);
  // Print, Print Preview and Print Setup (PrintCommands.h).
  using wxView::OnPrint;
  void OnPrint(wxCommandEvent& event);
  void OnPrintPreview(wxCommandEvent& event);
  void OnPrintSetup(wxCommandEvent& event);

  ReducedPictureCache reduced_;
  wxPoint contextPoint_;

  wxDECLARE_DYNAMIC_CLASS(corvoView);
  wxDECLARE_EVENT_TABLE();
};
