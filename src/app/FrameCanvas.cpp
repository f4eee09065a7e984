// Picture windows: the drawing window of a picture view.

#include <wx/frame.h>
#include <wx/mdi.h>

#include "app/corvoApp.h"
#include "app/corvoFrame.h"
#include "app/picture/MyCanvas.h"
#include "app/picture/corvoView.h"
#include "common/SettingsKeys.h"
#include "reception/CReception.h"

MyCanvas* corvoFrame::CreateCanvas(wxView* view, wxMDIChildFrame* child) {
  ISettings& settings = *wxGetApp().config;
  settings.Write(keys::RadioBFO, settings.Read(keys::RadioBFO));
  reception->RadioType = settings.Read(keys::RadioType);
  // Opening and tuning the receiver for the first picture window comes with
  // radio control; without it the receiver stays inactive.
  if (bFirstTimeIn) {
    bFirstTimeIn = false;
    RadioActive = false;
  }
  if (wxFrame* toolBox = wxGetApp().FindToolBox()) toolBox->Refresh();

  auto* canvas = new MyCanvas(static_cast<corvoView*>(view), child, wxDefaultPosition,
                              child->GetClientSize(), wxHSCROLL | wxVSCROLL);
  canvas->SetCursor(wxCursor(wxCURSOR_HAND));
  return canvas;
}
