// Status bar fields 1 to 6: bandwidth, connection, automation state, index
// of cooperation, speed and the receiver.

#include <wx/statusbr.h>

#include "app/corvoFrame.h"

namespace {

wxString AutomationState(const corvoFrame& f) {
  wxString state;
  if (f.AutoStartEngaged)
    state = f.AutoStartReceiving ? "AutoStarted" : "Waiting";
  else
    state = f.IsReceiving ? "Receiving" : "Idle";
  if (f.TimerActive) state = "Active";
  if (f.ContRec) return "AutoContinous";
  if (!f.TimerActive) return state;
  const wxDateTime when = f.NewTimerActive ? f.NewStartTime : wxDateTime::Now();
  if (when.GetYear() == 1999) return "LastFax";
  return wxString::Format("%i:%i:%i", when.GetHour(), when.GetMinute(), when.GetSecond());
}

}  // namespace

void corvoFrame::SetStatusBar() {
  if (GetStatusBar() == nullptr) return;
  SetStatusText(Bandwidth, 1);
  SetStatusText(IsReceiving ? "Connected" : "IDLE", 2);
  SetStatusText(AutomationState(*this), 3);
  SetStatusText(ioc, 4);
  SetStatusText(speed, 5);
  SetStatusText(ridID == "NONE" ? wxString("Manual Tuning") : ridID, 6);
}
