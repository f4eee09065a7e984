#pragma once
// The receiver started in the test process: the real corvoApp::OnInit on a
// display (run the tests under xvfb-run -a), with a temporary HOME, the
// start-up pauses skipped and the user's messages recorded instead of shown.

#include <wx/dialog.h>
#include <wx/timer.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "common/Notifier.h"
#include "support/WxEvents.h"

class corvoApp;

class RecordingNotifier : public INotifier {
 public:
  void Message(const std::string& text) override { messages.push_back(text); }
  std::vector<std::string> messages;
};

// Set by a test program (from a static initialiser) to prepare the
// temporary HOME, e.g. the settings the receiver starts with; runs after
// HOME is made and before the receiver starts.
std::function<void(const std::string& home)>& BeforeStart();

corvoApp& App();
RecordingNotifier& Messages();
const std::string& TestHome();


// Once a modal dialog of type T shows, runs `act` on it from inside its modal
// loop. `act` returns true when it is finished with that dialog; otherwise
// it is run again on the next check. Gives up after `timeoutMs`.
template <typename T>
class WhenModal : public wxTimer {
 public:
  explicit WhenModal(std::function<bool(T&)> act, int timeoutMs = 10000)
      : act_(std::move(act)),
        deadline_(std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs)) {
    Start(20);
  }
  void Notify() override {
    for (wxWindow* window : wxTopLevelWindows) {
      T* dialog = dynamic_cast<T*>(window);
      if (dialog && dialog->IsModal()) {
        ++runs;
        if (act_(*dialog)) Stop();
        return;
      }
    }
    if (std::chrono::steady_clock::now() > deadline_) Stop();
  }
  int runs = 0;

 private:
  std::function<bool(T&)> act_;
  std::chrono::steady_clock::time_point deadline_;
};
