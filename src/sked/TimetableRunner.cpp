#include "sked/TimetableRunner.h"

#include <algorithm>

#include "common/DecimalText.h"
#include "common/Text.h"
#include "sked/CSkedRead.h"
#include "sked/TimetableEntry.h"

namespace {
constexpr int kLongestDefault = 45;  // minutes of a runner reception without a duration
}  // namespace

TimetableRunner::TimetableRunner(const IClock& systemClock, IRunnerReception& reception)
    : clock_(systemClock), reception_(reception) {
  NewStartTime = clock_.Now();
}

void TimetableRunner::SetDuration(int minutes, bool autoTune) {
  ContDur = minutes + minutes / 2;
  AutoTune = autoTune;
}

RunnerActivation TimetableRunner::StartTimetable(const std::vector<std::string>& entries,
                                                 float utcOffsetHours) {
  timetable::RunnerPlan plan = timetable::MakeRunnerPlan(entries, utcOffsetHours);
  RunnerActivation result;
  result.message = timetable::LeftOutText(plan);
  if (plan.entries.empty()) {
    const std::string why = "The timetable has no entry with a time: AutoSchedule is not started.";
    result.message = result.message.empty() ? why : why + "\n" + result.message;
    return result;
  }
  ContRec = false;
  NewTimerList = std::move(plan.entries);
  NewTimerCount = static_cast<int>(NewTimerList.size());
  NewTimerActive = true;
  ActivateTimer();
  result.started = true;
  return result;
}

void TimetableRunner::StartContinuous() {
  NewTimerActive = false;
  ContRec = true;
  TimerActive = true;
  reception_.StartTicker();
}

void TimetableRunner::Stop() {
  TimerActive = false;
  reception_.StopTicker();
}

void TimetableRunner::StoppedByHand() {
  TimerCapture = false;
  TimerActive = false;
}

// The first start is the next one after now, whatever was pending before.
void TimetableRunner::ActivateTimer() {
  if (!NewTimerActive || NewTimerCount == 0) return;
  const std::time_t now = clock_.Now();
  NewTimerSequence = 0;
  std::time_t first = 0;
  for (int i = 0; i < NewTimerCount; ++i) {
    const std::time_t start = timetable::NextStart(NewTimerList[i].utcSecondOfDay, now);
    if (i == 0 || start < first) {
      first = start;
      NewTimerSequence = i;
    }
  }
  NewStartTime = now;
  SetNewTime();
  TimerActive = true;
  ++NewTimerSequence;
  reception_.StartTicker();
}

// The entry at NewTimerSequence becomes pending, starting after the start
// taken before it: the list is in time order, so that is the entry's next
// start, at most a day later.
void TimetableRunner::SetNewTime() {
  if (NewTimerCount == 0) return;
  if (NewTimerSequence >= NewTimerCount || NewTimerSequence < 0) NewTimerSequence = 0;
  const timetable::RunnerEntry& e = NewTimerList[static_cast<std::size_t>(NewTimerSequence)];
  NewStartTime = timetable::NextStart(e.utcSecondOfDay, NewStartTime);
  OldEndTime = NewStartTime - timetable::kStartLeadSeconds;
  OldFreq = static_cast<unsigned long>(rNewFreq);
  rNewFreq = static_cast<double>(timetable::EntryHertz(e.text).value_or(0));
  OldStn = NewStn;
  NewStn = timetable::GetStn(e.text);
  FaxLast = FaxDesc;
  FaxDesc = e.text;
}

void TimetableRunner::Step() {
  if (!TimerActive) return;
  if (NewTimerActive && !ContRec) {
    if (!(clock_.Now() > NewStartTime)) return;
    TunePending();
    SetNewTime();
    ++NewTimerSequence;
  } else if (!ContRec) {
    return;
  }
  StartReception();
}

// An entry without a frequency is received on whatever the receiver is on.
void TimetableRunner::TunePending() {
  if (!RadioActive()) return;
  const auto hertz = static_cast<unsigned long>(rNewFreq);
  if (hertz > 0) {
    tuner_->SetBFO();
    tuner_->SetFreq(hertz, FrequencyInUseText(hertz));
  }
  GetOtherFrequencies(NewStn);
}

void TimetableRunner::StartReception() {
  TimerCapture = true;
  ActiveDuration = ContDur < 1 ? kLongestDefault : ContDur;
  if (reception_.StartAutomaticReception()) return;
  // The capture cannot be opened and has said so. A timetable waits for its
  // next entry, which may find the device back; continuous reception would
  // fail again at once and ends.
  TimerCapture = false;
  if (NewTimerActive) {
    reception_.StartTicker();
  } else {
    TimerActive = false;
    reception_.StopTicker();
  }
}

bool TimetableRunner::ReceptionEnded(bool ranItsCourse) {
  if (TimerCapture && !ranItsCourse) {
    // Ended before its first rows without reaching its slot's end: the
    // capture failed or the input ran out, and unattended operation ends.
    TimerCapture = false;
    TimerActive = false;
    return false;
  }
  TimerCapture = false;
  if (!TimerActive) return false;
  if (NewTimerActive && !ContRec) SkipPassedEntries();
  return true;
}

// Entries whose start passed while a reception ran are not received today.
// Each round moves to the next entry, so after one more round than there
// are entries the pending start is a day further on; a reception that ran
// longer still (up to a day and a half is allowed) starts afresh from now.
void TimetableRunner::SkipPassedEntries() {
  const std::time_t now = clock_.Now();
  for (int round = 0; round <= NewTimerCount && now > NewStartTime; ++round) {
    reception_.SlotSkipped(FaxDesc, NewStartTime);
    SetNewTime();
    ++NewTimerSequence;
  }
  if (now > NewStartTime) ActivateTimer();
}

int TimetableRunner::GetOtherFrequencies(const std::string& station) {
  AltSub = 0;
  wkAltSub = 0;
  if (database_ != nullptr && !station.empty()) {
    database_->GetFrequencies(station);
    AltSub = std::min(database_->FreqCount, kMaxAlternatives);
    for (int i = 0; i < AltSub; ++i) HoldAltFreq[i] = database_->Frequencies[i];
  }
  return AltSub;
}

// Tries the station's frequencies in the database's order, passing over the
// one the reception began on and any that cannot be tuned.
void TimetableRunner::TryAnotherFreq() {
  if (!RadioActive()) return;
  while (wkAltSub < AltSub) {
    const std::string& line = HoldAltFreq[static_cast<std::size_t>(wkAltSub)];
    ++wkAltSub;
    const auto hertz = timetable::EntryHertz(";" + CSkedRead::GetFreq(line));
    if (!hertz || static_cast<unsigned long>(*hertz) == OldFreq) continue;
    tuner_->SetFreq(static_cast<unsigned long>(*hertz),
                    FrequencyInUseText(static_cast<unsigned long>(*hertz)));
    return;
  }
}

void TimetableRunner::SetFreq() {
  if (RadioActive()) tuner_->SetSelectedFreq();
}

std::string FrequencyInUseText(unsigned long hertz) {
  return Format("%5.1f", static_cast<double>(static_cast<float>(hertz) / 1000.0f));
}
