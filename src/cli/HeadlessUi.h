#pragma once
// Reception control without windows: no tick of its own (the decoder loop
// ticks), no pauses, the text on standard output as lines, saved files
// reported.

#include <cstdio>
#include <functional>
#include <string>

#include "cli/TerminalLines.h"
#include "common/NullDrawSurface.h"
#include "reception/ReceptionUi.h"

class HeadlessUi : public IReceptionUi, private ITelexCharSink, private ITelexStatusSink {
 public:
  // `text` receives the decoded characters as lines (nullptr: characters
  // are dropped); `flushEach` flushes it after every character, for live
  // input.
  HeadlessUi(std::FILE* text, bool flushEach, std::function<void(const std::string&)> saved)
      : text_(text), lines_(text), flushEach_(flushEach), saved_(std::move(saved)) {}

  void StartTicker(int) override {}
  void StopTicker() override {}
  void SetTickInterval(int) override {}
  void Wait(int) override {}
  IDrawSurface& Scope() override { return scope_; }
  IDrawSurface& Frequency() override { return frequency_; }
  void ShowMonitors(bool) override {}
  void HideMonitors() override {}
  ITelexCharSink& TelexText() override { return *this; }
  ITelexStatusSink& TelexStatus() override { return *this; }
  void PrepareTelexWindow() override {}
  void SetStatusField(int, const std::string&) override {}
  void FileSaved(const std::string& path) override { saved_(path); }
  void OpenReceived(const std::string&) override {}
  void SaveFailed(const std::string& message) override {
    std::fprintf(stderr, "corvo-decode: %s\n", message.c_str());
    failedSaves_++;
  }
  int FailedSaves() const { return failedSaves_; }
  // The input has ended: the last line is finished.
  void EndText() {
    if (text_ != nullptr) lines_.Finish();
  }
  // Each character and NAVTEX status also goes to these (nullptr: nowhere).
  void Tap(ITelexCharSink* chars, ITelexStatusSink* status) {
    charTap_ = chars;
    statusTap_ = status;
  }

 private:
  void PutChar(unsigned char c) override {
    if (charTap_ != nullptr) charTap_->PutChar(c);
    if (text_ == nullptr) return;
    lines_.Put(c);
    if (flushEach_) std::fflush(text_);
  }
  void SetStatus(int field, const std::string& text) override {
    if (statusTap_ != nullptr) statusTap_->SetStatus(field, text);
  }

  std::FILE* text_;
  TerminalLines lines_;
  bool flushEach_;
  std::function<void(const std::string&)> saved_;
  NullDrawSurface scope_, frequency_;
  int failedSaves_ = 0;
  ITelexCharSink* charTap_ = nullptr;
  ITelexStatusSink* statusTap_ = nullptr;
};
