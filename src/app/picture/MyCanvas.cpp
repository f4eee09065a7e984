/*
 * Draws a picture view in a scrolled window and passes mouse input to the view's tools in
 * unscrolled canvas coordinates. Without a view, nothing is drawn and mouse events are dropped.
 */
#include "app/picture/MyCanvas.h"

#include <wx/dcclient.h>
#include <wx/mdi.h>

#include <algorithm>

#include "app/corvoApp.h"
#include "app/picture/corvoView.h"

// clang-format off
wxBEGIN_EVENT_TABLE(MyCanvas, wxScrolledWindow)
  EVT_MOUSE_EVENTS(MyCanvas::OnMouseEvent)
wxEND_EVENT_TABLE();
// clang-format on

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

// The tools are dispatched in a fixed order; a wheel scrolls, and with Ctrl
// held zooms about the pointer.
void MyCanvas::OnMouseEvent(wxMouseEvent& event) {
  if (view == nullptr) return;
  const wxPoint p = CalcUnscrolledPosition(event.GetPosition());
  if (event.LeftUp()) view->OnLButtonUp(p);
  if (event.RightUp()) view->ShowContextMenu(p);
  if (event.LeftDClick()) view->OnLButtonDblClk(p);
  // Tested again in case one of the calls above closed the view.
  if (view == nullptr) return;
  if (event.Dragging() || event.Moving()) view->OnMouseMove(p);
  if (event.LeftDown()) view->OnLButtonDown(p);
  const int rotation = event.GetWheelRotation();
  if (rotation != 0 && view) {
    if (event.ControlDown()) {
      // A delta of 0 becomes 120, which avoids dividing by zero. A rotation of 240 then gives 2
      // notches, while a fine step of 40 divides to 0 and counts as one notch in its direction.
      const int delta = event.GetWheelDelta() > 0 ? event.GetWheelDelta() : 120;
      const int notches = rotation / delta != 0 ? rotation / delta : (rotation > 0 ? 1 : -1);
      // Takes the position in the window, not the unscrolled `p`.
      view->ZoomAboutPointer(event.GetPosition(), notches);
    } else {
      int sx = 0, sy = 0;
      GetViewStart(&sx, &sy);
      // From a start of 300, a rotation of 120 scrolls to 180; from 50 it stops at 0.
      Scroll(sx, std::max(sy - rotation, 0));
    }
  }
  // Passing on the left press lets the window take the focus by default.
  event.Skip(event.LeftDown());
}
