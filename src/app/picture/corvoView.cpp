#include "app/picture/corvoView.h"

#include <wx/dc.h>
#include <wx/mdi.h>

#include <algorithm>

#include "app/corvoApp.h"
#include "app/corvoFrame.h"
#include "app/picture/MyCanvas.h"
#include "app/picture/corvoDoc.h"

wxIMPLEMENT_DYNAMIC_CLASS(corvoView, wxView);

namespace {
const char* const kTitle = "Weather Fax Viewer";
}  // namespace

// Printing needs a print server that may not answer; it stays off until
// picture printing is part of the program.
// clang-format off
wxBEGIN_EVENT_TABLE(corvoView, wxView)
  EVT_UPDATE_UI(wxID_PRINT, corvoView::OnUpdatePrinting)
  EVT_UPDATE_UI(wxID_PREVIEW, corvoView::OnUpdatePrinting)
  EVT_UPDATE_UI(wxID_PRINT_SETUP, corvoView::OnUpdatePrinting)
wxEND_EVENT_TABLE();
// clang-format on

corvoDoc* corvoView::Document() const {
  return dynamic_cast<corvoDoc*>(GetDocument());
}

bool corvoView::OnCreate(wxDocument* doc, long) {
  corvoApp& app = wxGetApp();
  Frame = app.CreateChildFrame(doc, this, true);
  Frame->SetTitle(kTitle);
  canvas = app.GetMainFrame()->CreateCanvas(this, Frame);
  Frame->Show(true);
  Activate(true);
  if (wxFrame* toolBox = app.FindToolBox()) toolBox->Refresh();
  return true;
}

void corvoView::OnChangeFilename() {
  if (Frame) Frame->SetTitle(kTitle);
}

void corvoView::ShowAtNaturalSize(int width, int height) {
  zoomx = width;
  zoomy = height;
  zoomfact = 1;
  if (canvas) canvas->SetScrollbars(1, 1, width, height, 0, 0);
}

void corvoView::OnDraw(wxDC* dc) {
  corvoDoc* doc = Document();
  if (doc == nullptr || canvas == nullptr || !doc->m_hDIB.IsOk()) return;
  const wxImage& picture = doc->m_hDIB;
  const int width = picture.GetWidth(), height = picture.GetHeight();
  if (height == 0) return;
  double d = static_cast<double>(zoomx) / width;
  if (d == 0) d = 1;
  int cw = 0, ch = 0;
  canvas->GetClientSize(&cw, &ch);
  int sx = 0, sy = 0;
  canvas->GetViewStart(&sx, &sy);

  if (zoomx == width && zoomy == height) {
    // Natural size: only the part in the window is turned into a bitmap.
    const wxRect visible = wxRect(sx, sy, cw, ch).Intersect(wxRect(0, 0, width, height));
    if (!visible.IsEmpty())
      dc->DrawBitmap(wxBitmap(picture.GetSubImage(visible)), visible.x, visible.y);
  } else if (d > 1 && height * d > ch && width * d > cw) {
    const wxRect cut = wxRect(static_cast<int>(sx / d), static_cast<int>(sy / d),
                              static_cast<int>(cw / d), static_cast<int>(ch / d))
                           .Intersect(wxRect(0, 0, width, height));
    if (!cut.IsEmpty() && cw > 0 && ch > 0)
      dc->DrawBitmap(wxBitmap(picture.GetSubImage(cut).Scale(cw, ch, wxIMAGE_QUALITY_NORMAL)), sx,
                     sy);
  } else if (zoomx > 0 && zoomy > 0) {
    dc->DrawBitmap(wxBitmap(picture.Scale(zoomx, zoomy, wxIMAGE_QUALITY_NORMAL)), 0, 0);
  }
}

void corvoView::OnUpdate(wxView*, wxObject*) {
  if (canvas) canvas->Refresh();
}

bool corvoView::OnClose(bool) {
  if (!wxView::OnClose(false)) return false;
  if (canvas) canvas->view = nullptr;
  canvas = nullptr;
  if (Frame) Frame->SetTitle(wxTheApp->GetAppDisplayName());
  Activate(false);
  // The document framework closes the child frame when it deletes the view.
  return true;
}

void corvoView::OnUpdatePrinting(wxUpdateUIEvent& event) {
  event.Enable(false);
}
