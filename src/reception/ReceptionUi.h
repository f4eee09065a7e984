#pragma once
// What reception control needs of the program around it: the reception
// tick, the monitor windows, the status bar and the received files. The
// receiver implements it with its frame and windows; the headless decoder
// with a loop that ticks as fast as the input allows.

#include <string>

#include "common/Drawing.h"
#include "telex/TelexSinks.h"

class IReceptionUi {
 public:
  virtual ~IReceptionUi() = default;

  // The reception tick: OnTimer1 every `interval` milliseconds, counted
  // from the end of the previous tick.
  virtual void StartTicker(int intervalMs) = 0;
  virtual void StopTicker() = 0;
  // The interval the running tick restarts with.
  virtual void SetTickInterval(int intervalMs) = 0;

  // The pauses a reception's start makes for the capture to settle; a
  // headless run skips them.
  virtual void Wait(int milliseconds) = 0;

  // The "Tuning Scope", "Frequency" and "Telex Window" monitor windows.
  virtual IDrawSurface& Scope() = 0;
  virtual IDrawSurface& Frequency() = 0;
  virtual void ShowMonitors(bool withTelexWindow) = 0;
  virtual void HideMonitors() = 0;
  // Telex and NAVTEX: the window's text and status bar, and getting it
  // ready for a new reception (a fresh tool strip with "Invert" checked,
  // the text cleared).
  virtual ITelexCharSink& TelexText() = 0;
  virtual ITelexStatusSink& TelexStatus() = 0;
  virtual void PrepareTelexWindow() = 0;

  // Fields 1 ... 6 of the main status bar.
  virtual void SetStatusField(int field, const std::string& text) = 0;

  // A reception's picture or text was written to `path`.
  virtual void FileSaved(const std::string& path) = 0;
  // Show a saved reception to the user (a document window).
  virtual void OpenReceived(const std::string& path) = 0;
  // A received picture or text could not be saved. Must not block: an
  // unattended station keeps receiving.
  virtual void SaveFailed(const std::string& message) = 0;
};
