#include "app/navtex/FrameNavtex.h"

#include <wx/frame.h>
#include <wx/statusbr.h>

#include <cstdio>

#include "app/Ids.h"
#include "app/WxText.h"
#include "app/navtex/NavtexMessagesWindow.h"
#include "app/navtex/NavtexOptionsDialog.h"
#include "app/navtex/NavtexSettings.h"

FrameNavtex::FrameNavtex(wxFrame& frame, ISettings& settings, const std::string& workingFolder,
                         const IClock& clock, std::function<bool()> navtexReceiving)
    : frame_(frame),
      settings_(settings),
      live_(workingFolder + kNavtexFolder, clock, *this, std::move(navtexReceiving)) {
  live_.Selection() = ReadNavtexSelection(settings_);
  live_.SetListener(this);
  live_.Open();
  frame_.Bind(wxEVT_MENU, &FrameNavtex::OnMessages, this, ID_NAVTEXMESSAGES);
  frame_.Bind(wxEVT_MENU, &FrameNavtex::OnOptions, this, ID_NAVTEXOPTIONS);
}

// A message still open is filed; the window, which shows this store, goes.
FrameNavtex::~FrameNavtex() {
  frame_.Unbind(wxEVT_MENU, &FrameNavtex::OnMessages, this, ID_NAVTEXMESSAGES);
  frame_.Unbind(wxEVT_MENU, &FrameNavtex::OnOptions, this, ID_NAVTEXOPTIONS);
  live_.SetListener(nullptr);
  live_.Follow();
  if (NavtexMessagesWindow* window = window_.get()) window->Destroy();
}

void FrameNavtex::OnMessages(wxCommandEvent&) {
  ShowMessages();
}

void FrameNavtex::OnOptions(wxCommandEvent&) {
  EditOptions();
}

void FrameNavtex::ShowMessages() {
  NavtexMessagesWindow* window = window_.get();
  if (window == nullptr) {
    window = new NavtexMessagesWindow(&frame_, live_.Store());
    if (!problem_.empty()) window->Report(problem_);
    window_ = window;
  }
  window->Show();
  window->Raise();
}

// The choice counts from the next message on; messages already stored stay.
void FrameNavtex::EditOptions() {
  NavtexOptionsDialog dialog(&frame_, live_.Selection());
  if (dialog.ShowModal() != wxID_OK) return;
  live_.Selection() = dialog.Chosen();
  WriteNavtexSelection(settings_, live_.Selection());
}

void FrameNavtex::MessageFiled(const NavtexMessage&, const ErrorCount&, const Decision& decision) {
  if (decision.outcome == Outcome::kRejected) return;
  if (NavtexMessagesWindow* window = window_.get()) window->Reload();
}

// Store problems must not stop an unattended station: no window waits for
// an answer.
void FrameNavtex::Message(const std::string& text) {
  std::fprintf(stderr, "corvo: %s\n", text.c_str());
  problem_ = text;
  if (frame_.GetStatusBar() != nullptr) frame_.SetStatusText(ToWx(text), 0);
  if (NavtexMessagesWindow* window = window_.get()) window->Report(text);
}
