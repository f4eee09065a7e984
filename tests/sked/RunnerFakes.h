#pragma once
// The timetable runner's surroundings for tests: a clock set by the test, a
// receiver that records its tuning, reception control reduced to a record
// of what the runner asked of it, and a time zone for one test.

#include <time.h>

#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "sked/TimetableRunner.h"
#include "support/ScopedEnv.h"

class SetClock : public IClock {
 public:
  std::time_t Now() const override { return now; }
  std::time_t now = 0;
};

class RecordingTuner : public ITuner {
 public:
  struct Tuning {
    unsigned long hertz;
    std::string shown;
  };
  bool RadioActive() const override { return active; }
  void SetBFO() override { ++bfoSent; }
  void SetFreq(unsigned long hertz, const std::string& shown) override {
    tuned.push_back({hertz, shown});
  }
  void SetSelectedFreq() override { ++backToSelected; }

  bool active = true;
  int bfoSent = 0;
  int backToSelected = 0;
  std::vector<Tuning> tuned;
};

// Reception control as the runner sees it. A reception "runs" from the
// start it is asked for until the test ends it.
class RecordingReception : public IRunnerReception {
 public:
  struct Start {
    std::time_t at;       // system time
    std::string entry;    // FaxLast when it started
    std::time_t slotEnd;  // OldEndTime (true time)
    int duration;         // ActiveDuration
    std::size_t tunings;  // tunings made before it, all told
  };
  struct Skip {
    std::string entry;
    std::time_t start;
  };

  RecordingReception(const SetClock& clock, const RecordingTuner& tuner)
      : clock_(clock), tuner_(tuner) {}
  void Watch(const TimetableRunner& runner) { runner_ = &runner; }

  bool StartAutomaticReception() override {
    tickerRunning = false;
    stopped = true;
    if (!captureOpens) return false;
    starts.push_back({clock_.now, runner_->FaxLast, runner_->OldEndTime, runner_->ActiveDuration,
                      tuner_.tuned.size()});
    receiving = true;
    return true;
  }
  void StartTicker() override { tickerRunning = true, stopped = false; }
  void StopTicker() override { tickerRunning = false, stopped = true; }
  void SlotSkipped(const std::string& entry, std::time_t start) override {
    skips.push_back({entry, start});
  }

  // What reception control does when a reception ends.
  void End(TimetableRunner& runner, bool ranItsCourse) {
    receiving = false;
    const bool goesOn = runner.ReceptionEnded(ranItsCourse);
    tickerRunning = goesOn, stopped = !goesOn;
  }
  // One tick of the reception tick handler.
  void Tick(TimetableRunner& runner) {
    if (!stopped && !receiving) runner.Step();
  }

  bool captureOpens = true;
  bool receiving = false;
  bool tickerRunning = false;
  bool stopped = true;
  std::vector<Start> starts;
  std::vector<Skip> skips;

 private:
  const SetClock& clock_;
  const RecordingTuner& tuner_;
  const TimetableRunner* runner_ = nullptr;
};

// The local time zone for one test.
class ScopedZone {
 public:
  explicit ScopedZone(const std::string& zone) {
    env_.emplace("TZ", zone);
    tzset();
  }
  ~ScopedZone() {
    env_.reset();
    tzset();
  }
  ScopedZone(const ScopedZone&) = delete;
  ScopedZone& operator=(const ScopedZone&) = delete;

 private:
  std::optional<ScopedEnv> env_;
};

// The instant of a local date and time, "YYYY-MM-DD HH:MM:SS", in the zone
// in force.
std::time_t LocalInstant(const std::string& text);
// The local date and time of an instant, in the same form.
std::string LocalText(std::time_t t);
// Hours to add to local time to get UTC at `t`, as the dialog computes it.
float OffsetAt(std::time_t t);
