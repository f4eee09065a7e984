// The floating toolbox: picture tools, the palette strip and (with radio
// control) the tuning bar.

#include <wx/frame.h>
#include <wx/toolbar.h>

#include "app/MyShortStatusBar.h"
#include "app/ToolBars.h"
#include "app/corvoApp.h"
#include "app/corvoFrame.h"
#include "common/SettingsKeys.h"

void corvoApp::RecreateToolBox() {
  const bool noRadio = config->Read(keys::RadioPresent) == "NO";
  ToolBox = new wxFrame(
      m_mainFrame, wxID_ANY, "ToolBox", wxPoint(250, 250), wxSize(620, noRadio ? 78 : 98),
      wxCAPTION | wxFRAME_FLOAT_ON_PARENT | wxFRAME_TOOL_WINDOW | wxFRAME_NO_TASKBAR, "ToolBox");
  wxToolBar* tools = ToolBox->CreateToolBar(wxTB_FLAT | wxTB_HORIZONTAL, wxID_ANY, "ToolBar");
  tools->SetToolBitmapSize(wxSize(24, 24));
  MyToolBoxFunc(tools);
  m_statboxCustom = new MyShortStatusBar(ToolBox);
  ToolBox->SetStatusBar(m_statboxCustom);
  ToolBox->SetHelpText(
      "To review toolbar functions, rest mouse over the toolbar button and read the description on "
      "the bottom Status bar.\nSelect help menu Contents for detailed help");
  // The tuning bar and its station lists join the toolbox with radio control.
  ToolBox->Bind(wxEVT_DESTROY, [this](wxWindowDestroyEvent& event) {
    if (event.GetEventObject() == ToolBox) {
      ToolBox = nullptr;
      m_statboxCustom = nullptr;
    }
    event.Skip();
  });
}
