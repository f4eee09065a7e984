#pragma once
// The receiver controller as the main frame owns it: the snapshot of the
// settings it reads its model and port from, the serial line, the worker
// thread it runs on and the tuning logic of the radio controls.
//
// The controller speaks from its worker thread; what it has to tell the
// user (boxes, line trouble for the status bar) reaches the GUI thread
// through the event loop.

#include <functional>
#include <string>

#include "common/MemorySettings.h"
#include "common/Notifier.h"
#include "radio/CRadio.h"
#include "radio/RadioControl.h"
#include "radio/RadioWorker.h"
#include "radio/SerialRadioPort.h"
#include "radio/SleepWait.h"

// Hands each message to `show` on the GUI thread.
class GuiThreadNotifier : public INotifier {
 public:
  explicit GuiThreadNotifier(std::function<void(const std::string&)> show)
      : show_(std::move(show)) {}
  void Message(const std::string& text) override;

 private:
  std::function<void(const std::string&)> show_;
};

class ReceiverRadio {
 public:
  // `settings` is the live store: the controller keeps a snapshot of its
  // model, port and rig keys as they are now.
  explicit ReceiverRadio(ISettings& settings);
  // Closes the receiver and finishes every command already given.
  ~ReceiverRadio();

 private:
  MemorySettings profile_;
  SerialRadioPort port_;
  SleepWait wait_;
  GuiThreadNotifier messages_;
  GuiThreadNotifier status_;

 public:
  CRadio radio;
  RadioWorker worker;
  RadioControl control;
};
