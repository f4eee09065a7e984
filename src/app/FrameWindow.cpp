// The main frame's own windows and window events: status bar, toolbar,
// monitor windows, icon, position and size, context help, dropped files.

#include <wx/cshelp.h>
#include <wx/dnd.h>
#include <wx/filename.h>
#include <wx/icon.h>
#include <wx/imagxpm.h>
#include <wx/log.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/wfstream.h>

#include "app/Ids.h"
#include "app/MenuBar.h"
#include "app/ToolBars.h"
#include "app/corvoApp.h"
#include "app/corvoFrame.h"
#include "common/SettingsKeys.h"

namespace {

constexpr long kMonitorStyle = wxCAPTION | wxRESIZE_BORDER | wxFRAME_FLOAT_ON_PARENT |
                               wxFRAME_TOOL_WINDOW | wxFRAME_NO_TASKBAR;

wxFrame* MonitorWindow(wxFrame* owner, const char* title, wxPoint position, wxSize size) {
  auto* monitor =
      new wxFrame(owner, wxID_ANY, title, position, size, kMonitorStyle, "Receive Monitor");
  monitor->Hide();
  return monitor;
}

class FrameDropTarget : public wxFileDropTarget {
 public:
  explicit FrameDropTarget(corvoFrame* frame) : frame_(frame) {}
  bool OnDropFiles(wxCoord, wxCoord, const wxArrayString& names) override {
    for (const wxString& name : names) frame_->Drop(name);
    return !names.empty();
  }

 private:
  corvoFrame* frame_;
};

}  // namespace

void corvoFrame::CreateStatusFields() {
  CreateStatusBar(7, wxSTB_DEFAULT_STYLE);
  const int widths[7] = {-1, 50, 60, 80, 30, 30, 100};
  SetStatusWidths(7, widths);
  SetStatusText("Ready", 0);
}

void corvoFrame::AcceptDroppedFiles() {
  SetDropTarget(new FrameDropTarget(this));
}

void corvoFrame::LoadFrameIcon() {
  const wxString file = wxGetApp().WorkDir + "corvo.xpm";
  if (!wxFileName::FileExists(file)) return;
  // The image handlers are registered only later in start-up, so the icon
  // is read with a handler of its own.
  wxImage picture;
  {
    wxLogNull quiet;
    wxFileInputStream in(file);
    wxXPMHandler xpm;
    if (in.IsOk()) xpm.LoadFile(&picture, in, false);
  }
  if (!picture.IsOk()) return;
  wxIcon icon;
  icon.CopyFromBitmap(wxBitmap(picture));
  SetIcon(icon);
}

void corvoFrame::RecreateToolbar() {
  if (wxToolBar* old = GetToolBar()) {
    SetToolBar(nullptr);
    delete old;
  }
  wxToolBar* toolbar = CreateToolBar(wxTB_FLAT | wxTB_HORIZONTAL, wxID_ANY, "toolbar");
  toolbar->SetToolBitmapSize(wxSize(24, 24));
  MyToolBarFunc(toolbar);
  Skewval = new wxTextCtrl(toolbar, ID_SKEWVAL, wxString(), wxDefaultPosition, wxSize(30, 20),
                           wxTE_READONLY);
  toolbar->InsertControl(12, Skewval);
  toolbar->Realize();
}

void corvoFrame::CreateMonitorWindows() {
  Frfft = MonitorWindow(this, "Frequency", wxPoint(10, 240), wxSize(200, 93));
  scope = MonitorWindow(this, "Tuning Scope", wxPoint(145, 120), wxSize(320, 635));
  tlxwin = MonitorWindow(this, "Telex Window", wxPoint(475, 120), wxSize(320, 635));
  tlxwin->CreateStatusBar(2, wxSTB_DEFAULT_STYLE);
  tctrl = new wxTextCtrl(tlxwin, ID_TEXTCTRL, "Waiting for data....\n", wxDefaultPosition,
                         wxDefaultSize, wxTE_MULTILINE);
}

void corvoFrame::OnMove(wxMoveEvent& event) {
  ISettings& settings = *wxGetApp().config;
  settings.Write(keys::PTX, event.GetPosition().x);
  settings.Write(keys::PTY, event.GetPosition().y);
  event.Skip();
}

void corvoFrame::OnSize(wxSizeEvent& event) {
  ISettings& settings = *wxGetApp().config;
  settings.Write(keys::CX, event.GetSize().GetWidth());
  settings.Write(keys::CY, event.GetSize().GetHeight());
  event.Skip();
}

void corvoFrame::OnHelp(wxHelpEvent& event) {
  wxHelpProvider* help = wxHelpProvider::Get();
  wxWindow* window = wxFindWindowAtPoint(event.GetPosition());
  if (help == nullptr || window == nullptr ||
      !help->ShowHelpAtPoint(window, event.GetPosition(), event.GetOrigin()))
    event.Skip();
}

void corvoFrame::OnRightUp(wxMouseEvent& event) {
  ShowContextMenu(this, event.GetPosition());
}

void corvoFrame::Drop(const wxString& name) {
  wxGetApp().HoldDoc = name;
}
