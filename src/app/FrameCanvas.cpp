// Picture windows: the drawing window of a picture view.

#include <wx/frame.h>
#include <wx/mdi.h>

#include "app/WxText.h"
#include "app/corvoApp.h"
#include "app/corvoFrame.h"
#include "app/picture/MyCanvas.h"
#include "app/picture/corvoView.h"
#include "common/SettingsKeys.h"
#include "reception/CReception.h"

MyCanvas* corvoFrame::CreateCanvas(wxView* view, wxMDIChildFrame* child) {
  ISettings& settings = *wxGetApp().config;
  settings.Write(keys::RadioBFO, settings.Read(keys::RadioBFO));
  ridID = ToWx(settings.Read(keys::RadioType));
  reception->RadioType = FromWx(ridID);
  if (bFirstTimeIn) {
    bFirstTimeIn = false;
    StartRadio();
  }
  if (wxFrame* toolBox = wxGetApp().FindToolBox()) toolBox->Refresh();

  auto* canvas = new MyCanvas(static_cast<corvoView*>(view), child, wxDefaultPosition,
                              child->GetClientSize(), wxHSCROLL | wxVSCROLL);
  canvas->SetCursor(wxCursor(wxCURSOR_HAND));
  return canvas;
}
