#pragma once
// What the timetable runner needs of the program around it: the true time,
// a receiver to tune and the reception it starts.

#include <ctime>
#include <string>

#include "common/Clock.h"

// The system clock corrected by "TimeErr", the seconds by which the system
// clock runs ahead: true time = system time - TimeErr. Every decision of
// unattended operation reads this one clock, so a wrong system clock moves
// no slot against another.
class CorrectedClock : public IClock {
 public:
  explicit CorrectedClock(const IClock& system) : system_(system) {}
  std::time_t Now() const override { return system_.Now() - timeErr; }

  long timeErr = 0;

 private:
  const IClock& system_;
};

// The receiver as the runner uses it.
class ITuner {
 public:
  virtual ~ITuner() = default;
  // A receiver is under control; without one nothing is tuned.
  virtual bool RadioActive() const = 0;
  // Sends the receiver its current BFO offset again.
  virtual void SetBFO() = 0;
  // Tunes the receiver to `hertz` and shows `shown` (kilohertz, "%5.1f")
  // as the frequency in use.
  virtual void SetFreq(unsigned long hertz, const std::string& shown) = 0;
  // Tunes back to the frequency selected in the toolbox's frequency box.
  virtual void SetSelectedFreq() = 0;
};

// Reception control as the runner drives it.
class IRunnerReception {
 public:
  virtual ~IRunnerReception() = default;
  // Stops the ticker, sets Stopped and arms an automatic start
  // (OnSchedulerAutostart). False when no reception could be started; the
  // capture has then said why.
  virtual bool StartAutomaticReception() = 0;
  // The runner's ticker: every 1500 ms with Stopped cleared, or stopped with
  // Stopped set.
  virtual void StartTicker() = 0;
  virtual void StopTicker() = 0;
  // A reception ran past the start of `entry` (at `start`, true time), which
  // is therefore not received today.
  virtual void SlotSkipped(const std::string& entry, std::time_t start) = 0;
};
