// Timetable reception and the station database.
//
// Unattended operation is not part of the program yet: the commands are
// routed here and their update handlers keep them disabled.

#include "app/corvoFrame.h"

void corvoFrame::OnSchedulerTimer(wxCommandEvent&) {}
void corvoFrame::OnUpdateSchedulerTimer(wxUpdateUIEvent& event) {
  event.Enable(false);
}
void corvoFrame::OnToolsWeatherfaxschedulerdatabase(wxCommandEvent&) {}
