#include "app/QuitSignals.h"

#include <atomic>
#include <csignal>

namespace {

std::atomic<bool> quitRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void OnQuitSignal(int) {
  quitRequested.store(true);
}

void Catch(int signalNumber) {
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND | SA_RESTART;
  sigaction(signalNumber, &action, nullptr);
}

}  // namespace

void InstallQuitSignals() {
  Catch(SIGTERM);
  Catch(SIGINT);
}

bool QuitRequested() {
  return quitRequested.load();
}

void ClearQuitRequest() {
  quitRequested.store(false);
}

void QuitWatcher::Notify() {
  if (!QuitRequested()) return;
  if (onQuit_ && !onQuit_()) return;
  ClearQuitRequest();
  Stop();
}
