#include "app/FrameReceptionUi.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/utils.h>

#include <cstdio>
#include <iterator>

#include "app/CommandLine.h"
#include "app/Ids.h"
#include "app/Ticker.h"
#include "app/ToolBars.h"
#include "app/WxText.h"
#include "app/corvoFrame.h"

FrameReceptionUi::FrameReceptionUi(corvoFrame& frame)
    : frame_(frame),
      monitors_{frame.scope, frame.Frfft, frame.tlxwin},
      scope_(*frame.scope),
      frequency_(*frame.Frfft) {
  for (wxWindow* monitor : monitors_)
    monitor->Bind(wxEVT_SHOW, &FrameReceptionUi::OnMonitorShown, this);
}

FrameReceptionUi::~FrameReceptionUi() {
  for (wxWindow* monitor : monitors_)
    monitor->Unbind(wxEVT_SHOW, &FrameReceptionUi::OnMonitorShown, this);
}

void FrameReceptionUi::StartTicker(int intervalMs) {
  frame_.tk->interval = ScaledMs(intervalMs);
  frame_.tk->Start(frame_.tk->interval, wxTIMER_CONTINUOUS);
}

void FrameReceptionUi::StopTicker() {
  frame_.tk->Stop();
}

void FrameReceptionUi::SetTickInterval(int intervalMs) {
  frame_.tk->interval = ScaledMs(intervalMs);
}

void FrameReceptionUi::Wait(int milliseconds) {
  if (milliseconds > 0) wxMilliSleep(static_cast<unsigned long>(ScaledMs(milliseconds)));
}

void FrameReceptionUi::FinishDrawing() {
  scope_.FinishDrawing();
  frequency_.FinishDrawing();
}

void FrameReceptionUi::ShowMonitors(bool withTelexWindow) {
  FinishDrawing();
  ShowMonitor(*frame_.scope, true);
  ShowMonitor(*frame_.Frfft, true);
  if (withTelexWindow) ShowMonitor(*frame_.tlxwin, true);
}

void FrameReceptionUi::HideMonitors() {
  FinishDrawing();
  ShowMonitor(*frame_.Frfft, false);
  ShowMonitor(*frame_.tlxwin, false);
  ShowMonitor(*frame_.scope, false);
}

void FrameReceptionUi::ShowMonitor(wxWindow& window, bool show) {
  for (std::size_t i = 0; i < std::size(monitors_); ++i)
    if (monitors_[i] == &window) wanted_[i] = show;
  window.Show(show);
}

// A reception whose audio does not open shows the monitors and hides them
// at once. The toolkit hears of the window's first showing only afterwards
// and then takes it for shown, so that the next showing would do nothing:
// a monitor that shows up unwanted is hidden again.
void FrameReceptionUi::OnMonitorShown(wxShowEvent& event) {
  event.Skip();
  if (!event.IsShown()) return;
  for (std::size_t i = 0; i < std::size(monitors_); ++i)
    if (monitors_[i] == event.GetEventObject() && !wanted_[i]) monitors_[i]->Hide();
}

// A fresh tool strip for every reception, "Invert" checked as the decoder
// starts; the text of the previous reception goes.
void FrameReceptionUi::PrepareTelexWindow() {
  wxFrame& window = *frame_.tlxwin;
  if (wxToolBar* old = window.GetToolBar()) {
    window.SetToolBar(nullptr);
    delete old;
  }
  frame_.tctrl->Clear();
  telexText_.Restart();
  wxToolBar* strip = window.CreateToolBar(wxTB_FLAT | wxTB_HORIZONTAL);
  strip->SetToolBitmapSize(wxSize(24, 24));
  TelexBar(strip);
  strip->ToggleTool(ID_INVERT, true);
}

void FrameReceptionUi::PutChar(unsigned char c) {
  if (charTap_ != nullptr) charTap_->PutChar(c);
  const wxString shown = telexText_.Show(c);
  if (shown.empty()) return;
  wxTextCtrl& text = *frame_.tctrl;
  text.WriteText(shown);
  if (text.IsShownOnScreen()) text.Update();
}

void FrameReceptionUi::SetStatus(int field, const std::string& text) {
  if (statusTap_ != nullptr) statusTap_->SetStatus(field, text);
  wxStatusBar* bar = frame_.tlxwin->GetStatusBar();
  const wxString value = ToWx(text);
  if (bar != nullptr && bar->GetStatusText(field) != value) bar->SetStatusText(value, field);
}

void FrameReceptionUi::SetStatusField(int field, const std::string& text) {
  wxStatusBar* bar = frame_.GetStatusBar();
  const wxString value = ToWx(text);
  if (bar != nullptr && bar->GetStatusText(field) != value) bar->SetStatusText(value, field);
}

void FrameReceptionUi::OpenReceived(const std::string& path) {
  if (wxDocManager* manager = frame_.GetDocumentManager())
    manager->CreateDocument(PathToWx(path), wxDOC_SILENT);
}

void FrameReceptionUi::SaveFailed(const std::string& message) {
  std::fprintf(stderr, "corvo: %s\n", message.c_str());
  const wxString text = ToWx(message);
  if (frame_.GetStatusBar() != nullptr) frame_.SetStatusText(text, 0);
  if (!closing_) ShowSaveFailure(text);
}

// One window, kept up to date with the latest failure: a station that
// fails every picture overnight leaves one window, not hundreds.
void FrameReceptionUi::ShowSaveFailure(const wxString& message) {
  if (wxDialog* open = failure_.get()) {
    if (auto* label = dynamic_cast<wxStaticText*>(open->FindWindow("message")))
      label->SetLabel(message);
    open->Fit();
    open->Raise();
    return;
  }
  auto* window = new wxDialog(&frame_, wxID_ANY, "Message");
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(
      new wxStaticText(window, wxID_ANY, message, wxDefaultPosition, wxDefaultSize, 0, "message"),
      0, wxALL, 10);
  column->Add(new wxButton(window, wxID_OK, "OK"), 0, wxALIGN_CENTER | wxBOTTOM, 10);
  window->SetSizerAndFit(column);
  window->Bind(
      wxEVT_BUTTON, [window](wxCommandEvent&) { window->Destroy(); }, wxID_OK);
  window->Bind(wxEVT_CLOSE_WINDOW, [window](wxCloseEvent&) { window->Destroy(); });
  window->Show();
  failure_ = window;
}
