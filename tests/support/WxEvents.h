#pragma once
// Driving the toolkit from a test that has started it in its own process.

#include <wx/app.h>
#include <wx/event.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <chrono>
#include <functional>

// Lets the toolkit run until `done` is true or `timeoutMs` passed; returns
// whether `done` became true.
inline bool RunEventsUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    wxTheApp->Yield(true);
    wxTheApp->ProcessIdle();
    wxMilliSleep(5);
  }
  return true;
}

// Sends a click of the button `id` inside `window` (as the toolkit would).
inline void ClickButton(wxWindow& window, int id) {
  wxCommandEvent click(wxEVT_BUTTON, id);
  click.SetEventObject(window.FindWindow(id));
  window.GetEventHandler()->ProcessEvent(click);
}
