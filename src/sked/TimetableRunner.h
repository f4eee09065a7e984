#pragma once
// Unattended reception: continuous (one automatic reception after another)
// or by timetable (at each entry's time the receiver is tuned to the entry's
// frequency and an automatic reception waits for the fax's start tone).
//
// A plain object driven by reception control: Step() on every tick while no
// reception runs, ReceptionEnded() when one ends. All times are read from
// one clock corrected by "TimeErr" and every start is an instant in UTC, so
// a slow system clock or a change of daylight saving time moves nothing.

#include <array>
#include <ctime>
#include <string>
#include <vector>

#include "sked/TimetableRunnerPlan.h"
#include "sked/TimetableRunnerPorts.h"

class CSkedRead;

struct RunnerActivation {
  bool started = false;
  // Why nothing started, or which entries are not received; empty when the
  // whole timetable runs.
  std::string message;
};

class TimetableRunner {
 public:
  static constexpr int kMaxAlternatives = 10;

  TimetableRunner(const IClock& systemClock, IRunnerReception& reception);
  TimetableRunner(const TimetableRunner&) = delete;
  TimetableRunner& operator=(const TimetableRunner&) = delete;

  // --- set up by the program ---
  // Null: no receiver under control; receptions start on time, untuned.
  void SetTuner(ITuner* tuner) { tuner_ = tuner; }
  // Where a station's other frequencies are found; null: nowhere.
  void SetStationDatabase(CSkedRead* database) { database_ = database; }
  // "TimeErr": seconds the system clock runs ahead of the true time.
  void SetTimeErr(long seconds) { clock_.timeErr = seconds; }
  // The true time, as unattended operation reads it.
  const IClock& TrueClock() const { return clock_; }
  // A receiver is under control.
  bool RadioActive() const { return tuner_ != nullptr && tuner_->RadioActive(); }

  // --- starting and stopping ---
  // The duration entered in the dialog, in minutes, and the noisy-frequency
  // choice; each runner reception may last half as long again.
  void SetDuration(int minutes, bool autoTune);
  // Timetable mode with the dialog's entries (local time, `utcOffsetHours`
  // as the dialog computed it when it was opened). Refused, with nothing
  // changed, when no entry has a time to start at.
  RunnerActivation StartTimetable(const std::vector<std::string>& entries, float utcOffsetHours);
  // Continuous mode with the duration last set.
  void StartContinuous();
  // Ends unattended operation; the timetable is kept.
  void Stop();

  // --- driven by reception control ---
  // The runner step: every tick while no reception runs.
  void Step();
  // A reception has ended (TerminateReception). `ranItsCourse`: it took
  // more than two rows or was cut off at the end of its slot. True when
  // unattended operation goes on (the tick carries on at 1500 ms); false
  // when it is off (the tick stops).
  bool ReceptionEnded(bool ranItsCourse);
  // The stop command ends a reception and unattended operation with it.
  void StoppedByHand();

  // --- the steps, as reception control and the line decoder know them ---
  void ActivateTimer();
  void SetNewTime();
  int GetOtherFrequencies(const std::string& station);
  // "Change Frequency When Noisy": on to the station's next other frequency.
  void TryAnotherFreq();
  // Back to the frequency selected in the toolbox.
  void SetFreq();

  // Unattended operation is on; timetable mode; continuous mode; a
  // reception started by the runner is in progress.
  bool TimerActive = false;
  bool NewTimerActive = false;
  bool ContRec = false;
  bool TimerCapture = false;

  // The active timetable: sorted by UTC time, one entry per time.
  std::vector<timetable::RunnerEntry> NewTimerList;
  int NewTimerCount = 0;
  int NewTimerSequence = 0;     // the entry to schedule next
  std::time_t NewStartTime = 0; // the pending start (true time)
  std::time_t OldEndTime = 0;   // the current reception waits for its start tone until then
  double rNewFreq = 0;          // the pending entry's hertz; 0: not tuned
  unsigned long OldFreq = 0;    // the hertz of the entry being received
  std::string NewStn, OldStn;
  std::string FaxDesc;  // the pending entry
  std::string FaxLast;  // the entry being received: markers and picture name

  int ContDur = 0;         // minutes, half as long again as entered; 0: 45
  int ActiveDuration = 0;  // minutes the current runner reception may last
  bool AutoTune = false;

  std::array<std::string, kMaxAlternatives> HoldAltFreq;  // "freq.txt" lines
  int AltSub = 0;
  int wkAltSub = 0;

 private:
  void TunePending();
  void StartReception();
  void SkipPassedEntries();

  CorrectedClock clock_;
  IRunnerReception& reception_;
  ITuner* tuner_ = nullptr;
  CSkedRead* database_ = nullptr;
};

// The frequency in use as the toolbox shows it: kilohertz, "%5.1f".
std::string FrequencyInUseText(unsigned long hertz);
