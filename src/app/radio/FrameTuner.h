#pragma once
// The receiver as unattended operation tunes it: through the radio worker,
// with the frequency shown in the toolbox.

#include "sked/TimetableRunnerPorts.h"

class corvoFrame;

class FrameTuner : public ITuner {
 public:
  explicit FrameTuner(corvoFrame& frame) : frame_(frame) {}
  bool RadioActive() const override;
  void SetBFO() override;
  void SetFreq(unsigned long hertz, const std::string& shown) override;
  void SetSelectedFreq() override;

 private:
  corvoFrame& frame_;
};
