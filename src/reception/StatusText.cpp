#include "reception/StatusText.h"

#include "common/Text.h"

std::string NextStartText(const ReceptionFlags& f) {
  std::time_t t = f.NewTimerActive ? f.NewStartTime : f.now;
  std::tm local{};
  localtime_r(&t, &local);
  if (local.tm_year + 1900 == 1999) return "LastFax";
  return Format("%i:%i:%i", local.tm_hour, local.tm_min, local.tm_sec);
}

std::string ReceptionStateText(const ReceptionFlags& f) {
  // Written in steps; the last step that applies is what stays visible.
  std::string text;
  if (f.AutoStartEngaged)
    text = f.AutoStartReceiving ? "AutoStarted" : "Waiting";
  else if (!f.IsReceiving)
    text = "Idle";
  else if (!f.TimerActive)
    text = "Receiving";
  if (f.TimerActive) text = "Active";
  if (f.ContRec)
    text = "AutoContinous";
  else if (f.TimerActive)
    text = NextStartText(f);
  return text;
}

int BufferMinutes(const std::string& ioc) {
  const double rows = 2400.0 / 1280.0 * 800.0;
  int minutes = static_cast<int>(rows / (ioc == "288" ? 60 : 40));
  return minutes - minutes / 4;
}

StatusDialogTexts StatusDialog(const ReceptionFlags& f, const std::string& ioc) {
  StatusDialogTexts t;
  t.connection = f.IsReceiving ? "Connected" : "IDLE";
  t.demodulator = f.Enhanced ? "Enhanced" : "Standard";
  if (f.Enhanced && !f.FaxTuning.empty()) t.demodulator += ", " + f.FaxTuning;
  if (f.AutoStartEngaged)
    t.autostart = f.AutoStartReceiving ? "AutoStarted" : "Waiting For Fax";
  else
    t.autostart = f.IsReceiving ? "Receiving" : "Idle";
  t.timer = f.TimerActive ? "Active" : "Idle";
  if (f.ContRec)
    t.nextFax = "AutoContinous";
  else if (f.TimerActive)
    t.nextFax = NextStartText(f);
  else
    t.nextFax = "Normal Receive";
  t.bufferSize = Format("%i Minutes", BufferMinutes(ioc));
  return t;
}
