#pragma once
// The one printed page of a picture window: what the window showed when
// "Print" or "Print Preview" was chosen, the window's width across the page's.
//
// The printout keeps its own copy of the picture and of the view's geometry:
// a preview window outlives the picture window it came from, and the picture
// may change (or its window close) while the preview is open.

#include <wx/image.h>
#include <wx/print.h>

#include <memory>

#include "picture/PrintGeometry.h"

class wxDC;

struct PrintSnapshot {
  wxImage picture;  // a copy of its own, never shared with the document
  picture::PrintView view;
};

class MyPrintout : public wxPrintout {
 public:
  explicit MyPrintout(std::shared_ptr<const PrintSnapshot> snapshot);

  // The class library's own.
  bool OnBeginDocument(int startPage, int endPage) override;
  // Pages 1 and 2 (only page 1 is ever asked for).
  bool HasPage(int page) override;
  // False without a drawing context; otherwise draws the page.
  bool OnPrintPage(int page) override;
  // Always page 1 of 1.
  void GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo) override;

  const PrintSnapshot& Snapshot() const { return *snapshot_; }

  // Draws `snapshot` on `dc`, whose size in device units is the page's:
  // user scale and device origin as the page geometry says, then the cut of
  // the picture scaled to displayed size.
  static void DrawPage(wxDC& dc, const PrintSnapshot& snapshot);

 private:
  std::shared_ptr<const PrintSnapshot> snapshot_;
};
