// Unattended operation as reception control sees it: the timetable runner's
// commands, the receptions it starts and what the line decoder learns of
// them.
#include "common/SettingsKeys.h"
#include "reception/CReception.h"

RunnerActivation CReception::StartTimetable(const std::vector<std::string>& entries,
                                            float utcOffsetHours, int durationMinutes,
                                            bool autoTune) {
  runner.SetDuration(durationMinutes, autoTune);
  RunnerActivation result = runner.StartTimetable(entries, utcOffsetHours);
  if (result.started) settings_.Write(keys::TimerOn, "ON");
  return result;
}

void CReception::StartContinuous(int durationMinutes, bool autoTune) {
  runner.SetDuration(durationMinutes, autoTune);
  settings_.Write(keys::TimerOn, "ON");
  OnSchedulerAutocontinuous();
}

void CReception::StopUnattended() {
  runner.Stop();
  settings_.Write(keys::TimerOn, "OFF");
}

// What the line decoder needs of the reception about to start. Only a
// reception the runner starts in timetable mode has a slot end, markers and
// a timetable name; any other starts clean, whatever a stopped timetable
// left behind.
void CReception::TakeRunnerState() {
  decoder.TimerCapture = runner.TimerCapture;
  decoder.NewTimerActive = runner.TimerCapture && runner.NewTimerActive && !runner.ContRec;
  decoder.ActiveDuration = runner.ActiveDuration;
  decoder.OldEndTime = runner.OldEndTime;
  decoder.AutoTune = runner.AutoTune;
  decoder.RadioActive = runner.RadioActive();
  decoder.AltSub = runner.AltSub;
  decoder.wkAltSub = runner.wkAltSub;
}

void CReception::EngineHost::TryAnotherFreq() {
  r_.runner.TryAnotherFreq();
  r_.decoder.wkAltSub = r_.runner.wkAltSub;
}

bool CReception::RunnerHost::StartAutomaticReception() {
  r_.ui_.StopTicker();
  r_.Stopped = true;
  r_.OnSchedulerAutostart();
  return r_.IsReceiving;
}

void CReception::RunnerHost::StartTicker() {
  r_.interval = kRunnerTickMs;
  r_.ui_.StartTicker(r_.interval);
  r_.Stopped = false;
}

void CReception::RunnerHost::StopTicker() {
  r_.ui_.StopTicker();
  r_.Stopped = true;
}

// After any reception: the runner decides whether unattended operation
// goes on, and the tick follows.
void CReception::RunnerReceptionEnded() {
  const bool ranItsCourse = decoder.pixy > 2 || decoder.Interupted;
  decoder.TimerCapture = false;
  if (runner.ReceptionEnded(ranItsCourse)) {
    interval = kRunnerTickMs;
    ui_.SetTickInterval(interval);
    Stopped = false;
  } else {
    ui_.StopTicker();
    Stopped = true;
  }
}
