// Unattended reception ("AutoS&chedule") and the station database.

#include <wx/combobox.h>

#include "app/WxText.h"
#include "app/corvoApp.h"
#include "app/corvoFrame.h"
#include "app/sked/CSked.h"
#include "app/sked/TabulaLauncher.h"
#include "common/SettingsKeys.h"
#include "reception/CReception.h"
#include "sked/TimetableFile.h"

namespace {

constexpr const char* kNoAutoTune = "Disable Auto Frequency Selection";

std::string WorkingFolder() {
  std::string folder = PathFromWx(wxGetApp().DefDir);
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

float UtcOffsetNow(const IClock& clock) {
  tzset();
  return timetable::UtcOffsetHours(clock.Now());
}

}  // namespace

void corvoFrame::OnSchedulerTimer(wxCommandEvent&) {
  if (reception->TimerActive) {
    reception->StopUnattended();
    SetStatusBar();
    return;
  }
  ISettings& settings = *wxGetApp().config;
  const float offset = UtcOffsetNow(clock);
  CSked dialog(this, wxID_ANY, "Schedule fax reception", wxPoint(50, 50), WorkingFolder(), offset,
               notifier);
  dialog.m_cont = false;
  dialog.m_dur = static_cast<int>(settings.ReadLong(keys::TimerDUR));
  dialog.PCR->SetStringSelection(ToWx(settings.Read(keys::TimerPCR1000)));
  if (dialog.ShowModal() != wxID_OK) {
    reception->StopUnattended();
    SetStatusBar();
    return;
  }
  const std::string choice = FromWx(dialog.PCR->GetStringSelection());
  settings.Write(keys::TimerDUR, dialog.m_dur);
  settings.Write(keys::TimerPCR1000, choice.empty() ? kNoAutoTune : choice);
  const bool autoTune = !choice.empty() && choice != kNoAutoTune;
  if (dialog.m_cont) {
    reception->StartContinuous(dialog.m_dur, autoTune);
  } else {
    StartTimetable(dialog.List().Entries(), offset, dialog.m_dur, autoTune, notifier);
  }
  SetStatusBar();
}

bool corvoFrame::StartTimetable(const std::vector<std::string>& entries, float utcOffset,
                                int duration, bool autoTune, INotifier& tell) {
  const RunnerActivation started = reception->StartTimetable(entries, utcOffset, duration, autoTune);
  if (!started.message.empty()) tell.Message(started.message);
  if (started.started) tell.Message("AutoSchedule started");
  return started.started;
}

bool corvoFrame::StartTimetableFile(const std::string& path, INotifier& tell) {
  ISettings& settings = *wxGetApp().config;
  const std::string file = path.empty() ? WorkingFolder() + "default.skd" : path;
  const float offset = UtcOffsetNow(clock);
  const timetable::TimetableRead read = timetable::ReadTimetableFile(file, offset);
  if (!read.opened) {
    tell.Message("The timetable " + file + " could not be read: " + read.reason);
    return false;
  }
  const std::string choice = settings.Read(keys::TimerPCR1000);
  const bool ok = StartTimetable(read.entries, offset,
                                 static_cast<int>(settings.ReadLong(keys::TimerDUR)),
                                 choice != kNoAutoTune, tell);
  SetStatusBar();
  return ok;
}

void corvoFrame::OnUpdateSchedulerTimer(wxUpdateUIEvent& event) {
  event.Enable(reception->AutoScheduleEnabled());
  event.Check(reception->TimerActive);
}

// "&Database Lookup": the schedule editor, whichever window is active.
void corvoFrame::OnToolsWeatherfaxschedulerdatabase(wxCommandEvent&) {
  std::string message;
  if (!StartTabula(message)) wxGetApp().Notifier().Message(message);
}
