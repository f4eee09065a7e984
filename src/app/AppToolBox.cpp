// The floating toolbox: picture tools, the palette strip and (with radio
// control) the tuning bar.

#include <algorithm>

#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/toolbar.h>

#include "app/MyShortStatusBar.h"
#include "app/ToolBars.h"
#include "app/corvoApp.h"
#include "app/corvoFrame.h"
#include "app/radio/FreqBar.h"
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
  LayOutTuningBar(!noRadio);
  ToolBox->Bind(wxEVT_DESTROY, [this](wxWindowDestroyEvent& event) {
    if (event.GetEventObject() == ToolBox) {
      ToolBox = nullptr;
      m_statboxCustom = nullptr;
      if (m_mainFrame) m_mainFrame->ForgetToolBox();
    }
    event.Skip();
  });
  if (m_mainFrame) m_mainFrame->InitialiseToolBox(ToolBox);
}

// The tuning bar sits on a panel of its own below the tools. Without a
// receiver the toolbox keeps its small size and the bar stays hidden; with
// one, the toolbox grows to show all of the bar (the toolkit's buttons are
// wider than the bar's nominal widths).
void corvoApp::LayOutTuningBar(bool radioPresent) {
  auto* bar = new wxPanel(ToolBox, wxID_ANY);
  FreqBar(bar, true, true);
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(bar, 0, wxEXPAND);
  ToolBox->SetSizer(column, false);
  if (!radioPresent) {
    bar->Hide();
    return;
  }
  const wxSize fitted = ToolBox->GetBestSize();
  const wxSize given = ToolBox->GetSize();
  ToolBox->SetSize(std::max(given.x, fitted.x), std::max(given.y, fitted.y));
}
