#pragma once
// What the tuning bar, the radio menu and the "Set Radio" dialog do with the
// receiver: the frequency steps, the offset, volume, attenuator and power,
// start-up tuning and the signal poll. The receiver's frame forwards its
// handlers here and shows the texts returned; every command for the receiver
// goes to the radio worker, so no handler waits for the receiver.
//
// Frequencies are kilohertz text in the settings ("RadioFrequency") and on
// screen, whole hertz for the receiver.

#include <atomic>
#include <functional>
#include <string>

#include "common/Settings.h"
#include "radio/CRadio.h"
#include "radio/RadioWorker.h"

class RadioControl {
 public:
  RadioControl(ISettings& settings, RadioWorker& worker);

  // Opens the receiver for the first picture window when one is configured
  // (`present`, or a Lowe set, which has no other way to say so), switches
  // it on, sets the stored offset and tunes to the stored frequency.
  // Returns whether the receiver is now under program control (`RadioOn`).
  // This one call waits for the receiver: what follows depends on it.
  bool StartUp(bool present, const std::string& ridID);

  // The common tuning step: while `RadioOn`, tunes to `kilohertz` and stores
  // it (one decimal) as "RadioFrequency"; otherwise does nothing.
  void SetFreq(const std::string& kilohertz);
  // The stored frequency moved by `kilohertz` (+1, -1, +0.1, -0.1): tuned
  // and stored while `RadioOn`. Returns the text to show as in use.
  std::string Step(double kilohertz);
  // A frequency picked from the station's list; returns the text to show.
  std::string PickFrequency(const std::string& kilohertz);
  // Every change of the offset box: stored as "RadioBFO" and, while
  // `RadioOn`, the receiver retuned with it.
  void ChangeOffset(const std::string& hertz);
  void VolumeUp();
  void VolumeDown();
  void ToggleAttenuator();
  // Switches the receiver on (opening it) or off.
  void TogglePower();

  struct SetRadioChoice {
    bool attenuator = false;
    int offset = 0;
    std::string kilohertz;
  };
  // "Set Radio" closed with OK; the caller then shows the frequency and
  // writes the offset into the offset box, which retunes once more.
  void ApplySetRadio(const SetRadioChoice& choice);

  // Asks the receiver for its signal strength unless the last question is
  // still unanswered; `onReply` gets the receiver's last reply text, on the
  // worker thread.
  void PollSignal(std::function<void(const std::string& reply)> onReply);

  // The receiver was opened at start-up; stays set (switching the power off
  // only clears the controller's `powerOn`).
  bool RadioOn = false;

 private:
  void Tune(long long hertz);

  ISettings& settings_;
  RadioWorker& worker_;
  std::atomic<bool> pollPending_{false};
};
