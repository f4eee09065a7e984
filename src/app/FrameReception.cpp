// Fax, telex and NAVTEX reception commands and the reception tick.
//
// Reception control is not wired into the frame yet: the commands are routed
// here and their update handlers keep them disabled, so none of them can be
// chosen until the reception engines take these handlers over.

#include <wx/timer.h>

#include "app/corvoFrame.h"

void corvoFrame::OnFaxReceivefax(wxCommandEvent&) {}
void corvoFrame::OnUpdateFaxReceivefax(wxUpdateUIEvent& event) {
  event.Enable(false);
}
// Also run by the destructor to save a picture in progress.
void corvoFrame::OnFaxStopreceiving(wxCommandEvent&) {}
void corvoFrame::OnUpdateFaxStopreceiving(wxUpdateUIEvent& event) {
  event.Enable(false);
}
void corvoFrame::OnSchedulerAutostart(wxCommandEvent&) {}
void corvoFrame::OnUpdateSchedulerAutostart(wxUpdateUIEvent& event) {
  event.Enable(false);
}
void corvoFrame::OnSchedulerAutocontinuous(wxCommandEvent&) {}
void corvoFrame::OnUpdateSchedulerAutocontinuous(wxUpdateUIEvent& event) {
  event.Enable(false);
}
void corvoFrame::OnFaxReceivestatus(wxCommandEvent&) {}
void corvoFrame::OnPictureSkewleft(wxCommandEvent&) {}
void corvoFrame::OnPictureSkewright(wxCommandEvent&) {}
void corvoFrame::OnViewTuningscope(wxCommandEvent&) {}
void corvoFrame::OnUpdateViewTuningscope(wxUpdateUIEvent& event) {
  event.Enable(false);
}
void corvoFrame::OnConfigurationFilter(wxCommandEvent&) {}
void corvoFrame::OnUpdateConfigurationFilter(wxUpdateUIEvent& event) {
  event.Enable(false);
}
void corvoFrame::OnToolsTelexdecoder(wxCommandEvent&) {}
void corvoFrame::OnUpdateToolsTelexdecoder(wxUpdateUIEvent& event) {
  event.Enable(false);
}
void corvoFrame::OnToolsNavtexdecoder(wxCommandEvent&) {}
void corvoFrame::OnUpdateToolsNavtexdecoder(wxUpdateUIEvent& event) {
  event.Enable(false);
}
void corvoFrame::OnUnshiftNow(wxCommandEvent&) {}
void corvoFrame::OnUpdateUnshiftNow(wxUpdateUIEvent& event) {
  event.Enable(false);
}
void corvoFrame::OnUnshiftOnSpace(wxCommandEvent&) {}
void corvoFrame::OnUpdateUnshiftOnSpace(wxUpdateUIEvent& event) {
  event.Enable(false);
}
void corvoFrame::OnInvert(wxCommandEvent&) {}
void corvoFrame::OnUpdateInvert(wxUpdateUIEvent& event) {
  event.Enable(false);
}
// The skew box only shows the value; typing in it changes nothing.
void corvoFrame::OnUpdateSkewval(wxCommandEvent&) {}
void corvoFrame::OnTimer1(wxUpdateUIEvent&) {
  SetStatusBar();
}
void corvoFrame::OnTimer(wxTimerEvent&) {}
