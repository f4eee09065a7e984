#pragma once
// The reception tick. Each tick stops the timer, runs the frame's tick
// handler to completion (an update-UI event with identifier 6002 sent
// synchronously) and starts the timer again, so the next tick comes
// `interval` milliseconds after the previous one finished and ticks never
// overlap however long one takes.

#include <wx/timer.h>

class wxWindow;

class Ticker : public wxTimer {
 public:
  explicit Ticker(wxWindow* mainFrame) : frame(mainFrame) {}

  void Notify() override;

  wxWindow* frame;
  int interval = 1000;
};
