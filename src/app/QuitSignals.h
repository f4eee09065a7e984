#pragma once
// SIGTERM and SIGINT end the receiver the way "Quit" does, so a reception in
// progress is saved and the settings are written. The signal handler only
// raises a flag; a short GUI timer notices it and closes the main frame on the
// GUI thread. A second signal of the same kind ends the process at once (the
// handler is reset after the first), for a program that no longer responds.

#include <wx/timer.h>

#include <functional>

void InstallQuitSignals();
bool QuitRequested();
void ClearQuitRequest();

// `onQuit` returns false when the program cannot close yet (a dialog is
// still winding down); the request then stands and is tried again at the
// next check.
class QuitWatcher : public wxTimer {
 public:
  explicit QuitWatcher(std::function<bool()> onQuit) : onQuit_(std::move(onQuit)) {}
  // Checks every `periodMs` milliseconds.
  void Watch(int periodMs = 100) { Start(periodMs, wxTIMER_CONTINUOUS); }
  void Notify() override;

 private:
  std::function<bool()> onQuit_;
};
