#pragma once
// The program around reception control, reduced to a record of what
// reception control asked of it: the tick, saved and opened files, failed
// saves, the telex text and the status bar.

#include <map>
#include <string>
#include <vector>

#include "common/NullDrawSurface.h"
#include "reception/ReceptionUi.h"

class RecordingUi : public IReceptionUi, private ITelexCharSink, private ITelexStatusSink {
 public:
  void StartTicker(int intervalMs) override {
    tickerRunning = true;
    tickInterval = intervalMs;
  }
  void StopTicker() override { tickerRunning = false; }
  void SetTickInterval(int intervalMs) override { tickInterval = intervalMs; }
  void Wait(int) override {}
  IDrawSurface& Scope() override { return scope_; }
  IDrawSurface& Frequency() override { return frequency_; }
  void ShowMonitors(bool) override {}
  void HideMonitors() override {}
  ITelexCharSink& TelexText() override { return *this; }
  ITelexStatusSink& TelexStatus() override { return *this; }
  void PrepareTelexWindow() override { text.clear(); }
  void SetStatusField(int field, const std::string& value) override { status[field] = value; }
  void FileSaved(const std::string& path) override { saved.push_back(path); }
  void OpenReceived(const std::string& path) override { opened.push_back(path); }
  void SaveFailed(const std::string& message) override { failures.push_back(message); }

  bool tickerRunning = false;
  int tickInterval = 0;
  std::map<int, std::string> status;
  std::vector<std::string> saved;
  std::vector<std::string> opened;
  std::vector<std::string> failures;
  std::string text;  // the "Telex Window"

 private:
  void PutChar(unsigned char c) override { text.push_back(static_cast<char>(c)); }
  void SetStatus(int, const std::string&) override {}

  NullDrawSurface scope_, frequency_;
};
