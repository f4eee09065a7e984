#include "app/picture/MyCanvas.h"

#include <wx/mdi.h>

#include "app/corvoApp.h"
#include "app/picture/corvoView.h"

MyCanvas::MyCanvas(corvoView* owner, wxMDIChildFrame* frame, const wxPoint& pos, const wxSize& size,
                   long style)
    : wxScrolledWindow(frame, wxID_ANY, pos, size, style),
      hFrame(frame),
      view(owner),
      mFrame(wxGetApp().GetMainFrame()) {
  SetBackgroundColour(*wxWHITE);
  SetHelpText(
      "A menu bar and two toolbars provide access to all Stormglass functions.\n For convenience "
      "we "
      "use the term toolbar for the main toolbar (at the top)\n and toolbox for the secondary "
      "Floating toolbar that also incorporates remote controls for selected radio types.\nThe fax "
      "area of the window displays the most recently received fax. \nYou can also study previously "
      "saved faxes in this area. \nIf you wish, you can have two or more faxes open at the same "
      "time, to compare details.");
}

void MyCanvas::OnDraw(wxDC& dc) {
  if (view) view->OnDraw(&dc);
}
