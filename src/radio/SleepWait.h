#pragma once
// The pauses between a receiver's commands, really slept. The environment
// variable STORMGLASS_TIME_SCALE (a positive factor, e.g. 0.1) shortens or
// lengthens them, as it does the program's other pauses, so end-to-end tests
// run quickly with the very same order of commands.

#include "radio/RadioPort.h"

class SleepWait : public IRadioWait {
 public:
  SleepWait();
  explicit SleepWait(double scale) : scale_(scale > 0 ? scale : 1.0) {}
  void Wait(int milliseconds) override;
  double Scale() const { return scale_; }

 private:
  double scale_;
};
