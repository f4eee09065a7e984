#pragma once
// The receiver's NAVTEX messages as the main frame holds them: the live
// feed into the message store (in "navtex" under the working folder), the
// "NAVTEX Messages" window and the "NAVTEX Options" command. The frame
// hands it the telex window's characters and calls Follow() after every
// reception command and tick.

#include <wx/weakref.h>

#include <functional>
#include <string>

#include "app/navtex/NavtexLive.h"
#include "common/Settings.h"

class NavtexMessagesWindow;
class wxCommandEvent;
class wxFrame;

inline constexpr const char* kNavtexFolder = "navtex";

class FrameNavtex : private INavtexMessageUi, private INotifier {
 public:
  // `workingFolder` ends in "/". Opens the store at once: a damaged index
  // is reported (standard error and the frame's status bar) and rebuilt.
  FrameNavtex(wxFrame& frame, ISettings& settings, const std::string& workingFolder,
              const IClock& clock, std::function<bool()> navtexReceiving);
  ~FrameNavtex() override;
  FrameNavtex(const FrameNavtex&) = delete;
  FrameNavtex& operator=(const FrameNavtex&) = delete;

  NavtexLive& Live() { return live_; }
  void Follow() { live_.Follow(); }

  // The menu commands.
  void ShowMessages();
  void EditOptions();

  // The window, while it is open.
  NavtexMessagesWindow* Window() const { return window_.get(); }

 private:
  void MessageFiled(const NavtexMessage& message, const ErrorCount& errors,
                    const Decision& decision) override;
  void Message(const std::string& text) override;
  void OnMessages(wxCommandEvent& event);
  void OnOptions(wxCommandEvent& event);

  wxFrame& frame_;
  ISettings& settings_;
  NavtexLive live_;
  wxWeakRef<NavtexMessagesWindow> window_;
  std::string problem_;  // the last problem with the store, for the window
};
