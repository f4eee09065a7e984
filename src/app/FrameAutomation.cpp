// Timetable reception and the station database.
//
// Unattended operation from a timetable is not part of the program yet: its
// command is routed here and its update handler keeps it disabled.

#include "app/corvoApp.h"
#include "app/corvoFrame.h"
#include "app/sked/TabulaLauncher.h"

void corvoFrame::OnSchedulerTimer(wxCommandEvent&) {}
void corvoFrame::OnUpdateSchedulerTimer(wxUpdateUIEvent& event) {
  event.Enable(false);
}

// "&Database Lookup": the schedule editor, whichever window is active.
void corvoFrame::OnToolsWeatherfaxschedulerdatabase(wxCommandEvent&) {
  std::string message;
  if (!StartTabula(message)) wxGetApp().Notifier().Message(message);
}
