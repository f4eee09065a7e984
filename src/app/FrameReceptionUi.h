#pragma once
// Reception control's view of the receiver: the frame's reception tick, the
// monitor windows ("Tuning Scope", "Frequency", "Telex Window"), the status
// bar and the document manager that shows what was received.

#include <wx/weakref.h>

#include <string>

#include "app/WindowDrawSurface.h"
#include "app/telex/TelexWindowText.h"
#include "reception/ReceptionUi.h"

class corvoFrame;
class wxDialog;
class wxShowEvent;
class wxWindow;

class FrameReceptionUi : public IReceptionUi, private ITelexCharSink, private ITelexStatusSink {
 public:
  // The frame's ticker and monitor windows must exist already.
  explicit FrameReceptionUi(corvoFrame& frame);
  ~FrameReceptionUi() override;
  FrameReceptionUi(const FrameReceptionUi&) = delete;
  FrameReceptionUi& operator=(const FrameReceptionUi&) = delete;

  // Intervals and pauses follow STORMGLASS_TIME_SCALE.
  void StartTicker(int intervalMs) override;
  void StopTicker() override;
  void SetTickInterval(int intervalMs) override;
  void Wait(int milliseconds) override;

  IDrawSurface& Scope() override { return scope_; }
  IDrawSurface& Frequency() override { return frequency_; }
  void ShowMonitors(bool withTelexWindow) override;
  void HideMonitors() override;
  ITelexCharSink& TelexText() override { return *this; }
  ITelexStatusSink& TelexStatus() override { return *this; }
  void PrepareTelexWindow() override;

  void SetStatusField(int field, const std::string& text) override;

  void FileSaved(const std::string&) override {}
  void OpenReceived(const std::string& path) override;
  // Unattended reception goes on: the reason goes to the status bar, to
  // stderr and into a message window that waits for nobody.
  void SaveFailed(const std::string& message) override;

  // Puts what the engines drew on the monitors to the screen; due before
  // control goes back to the event loop.
  void FinishDrawing();

  // The Telex Window's characters and status changes also go to these
  // (null: nowhere else), as they arrive.
  void Tap(ITelexCharSink* chars, ITelexStatusSink* status) {
    charTap_ = chars;
    statusTap_ = status;
  }

  // The frame is closing: failures are no longer shown in new windows.
  void Closing() { closing_ = true; }
  // The window telling of the last failed save, while it is open.
  wxDialog* SaveFailureWindow() const { return failure_.get(); }

 private:
  void PutChar(unsigned char c) override;
  void SetStatus(int field, const std::string& text) override;
  void ShowSaveFailure(const wxString& message);
  void ShowMonitor(wxWindow& window, bool show);
  void OnMonitorShown(wxShowEvent& event);

  corvoFrame& frame_;
  // The "Tuning Scope", "Frequency" and "Telex Window", and whether each
  // should be showing.
  wxWindow* const monitors_[3];
  bool wanted_[3] = {false, false, false};
  WindowDrawSurface scope_;
  WindowDrawSurface frequency_;
  TelexWindowText telexText_;
  wxWeakRef<wxDialog> failure_;
  bool closing_ = false;
  ITelexCharSink* charTap_ = nullptr;
  ITelexStatusSink* statusTap_ = nullptr;
};
