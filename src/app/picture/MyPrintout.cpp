/*
 * Prints a picture snapshot on one page: the layout picks the visible part, its place and the
 * scale, and DrawPage() cuts, resizes and draws it.
 */
#include "app/picture/MyPrintout.h"

#include <wx/bitmap.h>
#include <wx/dc.h>

MyPrintout::MyPrintout(std::shared_ptr<const PrintSnapshot> snapshot)
    : wxPrintout("Printout"), snapshot_(std::move(snapshot)) {}

bool MyPrintout::OnBeginDocument(int startPage, int endPage) {
  return wxPrintout::OnBeginDocument(startPage, endPage);
}

bool MyPrintout::HasPage(int page) {
  return page == 1 || page == 2;
}

bool MyPrintout::OnPrintPage(int) {
  wxDC* dc = GetDC();
  if (dc == nullptr) return false;
  // Without a snapshot the page stays blank, but the result is still true, as false would cancel
  // the job.
  if (snapshot_) DrawPage(*dc, *snapshot_);
  return true;
}

void MyPrintout::GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo) {
  *minPage = 1;
  *maxPage = 1;
  *selPageFrom = 1;
  *selPageTo = 1;
}

void MyPrintout::DrawPage(wxDC& dc, const PrintSnapshot& snapshot) {
  const wxImage& image = snapshot.picture;
  if (!image.IsOk()) return;
  // A copy, so the real image size can replace the one in the const snapshot.
  picture::PrintView view = snapshot.view;
  view.pictureWidth = image.GetWidth();
  view.pictureHeight = image.GetHeight();
  int pageWidth = 0, pageHeight = 0;
  dc.GetSize(&pageWidth, &pageHeight);
  const picture::PrintPage page = picture::LayOutPrintPage(view, pageWidth, pageHeight);
  dc.SetUserScale(page.scale, page.scale);
  dc.SetDeviceOrigin(page.originX, page.originY);
  if (page.Empty()) return;
  // Only the cut on the page is scaled, never the whole magnified picture.
  const picture::Rect& s = page.source;
  const picture::Rect& p = page.placed;
  // GetSubImage() needs the rectangle to lie inside the image.
  wxImage cut = image.GetSubImage(wxRect(s.x, s.y, s.width, s.height));
  if (cut.GetWidth() != p.width || cut.GetHeight() != p.height)
    cut.Rescale(p.width, p.height, wxIMAGE_QUALITY_NORMAL);
  // The position is in scaled units: at a scale of 2, an x of 10 lands 20 device units from the
  // origin.
  dc.DrawBitmap(wxBitmap(cut), p.x, p.y);
}
