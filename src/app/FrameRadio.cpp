// Receiver control commands (menu, toolbox buttons and tuning controls).
//
// Radio control is not part of the program yet: the commands are routed here
// and their update handlers keep them disabled.

#include "app/corvoFrame.h"

void corvoFrame::OnConfigurationSetradio(wxCommandEvent&) {}
void corvoFrame::OnUpdateConfigurationSetradio(wxUpdateUIEvent& event) {
  event.Enable(false);
}
void corvoFrame::OnConfigurationAttenuatesignal(wxCommandEvent&) {}
void corvoFrame::OnUpdateConfigurationAttenuatesignal(wxUpdateUIEvent& event) {
  event.Enable(false);
}
void corvoFrame::OnConfigurationIncreasevolume(wxCommandEvent&) {}
void corvoFrame::OnUpdateConfigurationIncreasevolume(wxUpdateUIEvent& event) {
  event.Enable(false);
}
void corvoFrame::OnConfigurationLowervolume(wxCommandEvent&) {}
void corvoFrame::OnUpdateConfigurationLowervolume(wxUpdateUIEvent& event) {
  event.Enable(false);
}
void corvoFrame::OnConfigurationTunedown1khz(wxCommandEvent&) {}
void corvoFrame::OnUpdateConfigurationTunedown1khz(wxUpdateUIEvent& event) {
  event.Enable(false);
}
void corvoFrame::OnConfigurationTuneup1khz(wxCommandEvent&) {}
void corvoFrame::OnUpdateConfigurationTuneup1khz(wxUpdateUIEvent& event) {
  event.Enable(false);
}
void corvoFrame::OnConfigurationTunedown100hz(wxCommandEvent&) {}
void corvoFrame::OnUpdateConfigurationTunedown100hz(wxUpdateUIEvent& event) {
  event.Enable(false);
}
void corvoFrame::OnConfigurationTuneup100hz(wxCommandEvent&) {}
void corvoFrame::OnUpdateConfigurationTuneup100hz(wxUpdateUIEvent& event) {
  event.Enable(false);
}
void corvoFrame::OnConfigurationPoweronoff(wxCommandEvent&) {}
void corvoFrame::OnUpdateConfigurationPoweronoff(wxUpdateUIEvent& event) {
  event.Enable(false);
}
void corvoFrame::OnChangeSsb(wxCommandEvent&) {}
void corvoFrame::OnUpdateFreq(wxCommandEvent&) {}
void corvoFrame::OnChangeStation(wxCommandEvent&) {}
