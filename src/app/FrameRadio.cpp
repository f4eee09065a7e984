// Receiver control commands: the tuning bar of the toolbox, the radio menu,
// "Set Radio", start-up tuning and the signal meter. The tuning logic lives
// in RadioControl; the handlers here read the controls and show results.

#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include "app/Ids.h"
#include "app/WxText.h"
#include "app/corvoApp.h"
#include "app/corvoFrame.h"
#include "app/radio/CRadioControl.h"
#include "app/radio/RadioSetupRun.h"
#include "app/radio/ReceiverRadio.h"
#include "common/SettingsKeys.h"
#include "radio/FrequencyText.h"
#include "reception/CReception.h"
#include "sked/CSkedRead.h"

namespace {

ISettings& Settings() {
  return *wxGetApp().config;
}

void ShowText(wxTextCtrl* box, const std::string& text) {
  if (box) box->SetValue(ToWx(text));
}

// Lists that may be empty (no database) select nothing.
void SelectFirst(wxComboBox* box) {
  if (box && box->GetCount() > 0) box->SetSelection(0);
}

}  // namespace

bool corvoFrame::PowerOn() const {
  return radio && radio->radio.powerOn;
}

void corvoFrame::StartRadio() {
  ISettings& settings = Settings();
  RadioControl& control = radio->control;
  if (!control.StartUp(settings.Read(keys::RadioPresent) == "YES", FromWx(ridID))) {
    RadioActive = false;
    return;
  }
  RadioActive = true;
  // The meter reads every receiver that reports its level.
  if (ridID == "IC-PCR1000" || ridID == "HAMLIB") rtk->Start(500);
  ShowText(FreqInUse, settings.Read(keys::RadioFrequency));
}

void corvoFrame::SetFreq(const wxString& kilohertz) {
  radio->control.SetFreq(FromWx(kilohertz));
}

void corvoFrame::InitialiseToolBox(wxWindow* toolBox) {
  SSBParm = dynamic_cast<wxTextCtrl*>(toolBox->FindWindow(ID_SSB));
  FreqInUse = dynamic_cast<wxTextCtrl*>(toolBox->FindWindow(ID_FREQINUSE));
  RadioStation = dynamic_cast<wxComboBox*>(toolBox->FindWindow(ID_STNCOMBO));
  FreqBox = dynamic_cast<wxComboBox*>(toolBox->FindWindow(ID_FREQCOMBO));
  if (!SSBParm || !FreqInUse || !RadioStation || !FreqBox) {
    ForgetToolBox();
    return;
  }
  ISettings& settings = Settings();
  ShowText(FreqInUse, settings.Read(keys::RadioFrequency));
  ShowText(SSBParm, settings.Read(keys::RadioBFO));
  FillStations();
  const wxString station = ToWx(settings.Read(keys::RadioStation));
  const int at = station.empty() ? wxNOT_FOUND : RadioStation->FindString(station, true);
  if (at == wxNOT_FOUND) {
    SelectFirst(RadioStation);
    SelectFirst(FreqBox);
    return;
  }
  RadioStation->SetSelection(at);
  wxCommandEvent changed(wxEVT_COMBOBOX, ID_STNCOMBO);
  OnChangeStation(changed);
}

void corvoFrame::ForgetToolBox() {
  SSBParm = FreqInUse = nullptr;
  RadioStation = FreqBox = nullptr;
}

void corvoFrame::FillStations() {
  skd->GetStations();
  RadioStation->Clear();
  for (int i = 0; i < skd->StatCount; ++i) RadioStation->Append(ToWx(skd->StatStatName[i]));
}

void corvoFrame::OnChangeStation(wxCommandEvent&) {
  if (!RadioStation || !FreqBox) return;
  const std::string name = FromWx(RadioStation->GetStringSelection());
  const int at = skd->GetStationNumber(name);
  FreqBox->Clear();
  if (at < skd->StatCount) {
    skd->GetFrequencies(skd->StatStatId[static_cast<std::size_t>(at)]);
    for (int i = 0; i < skd->FreqCount; ++i) {
      FreqBox->Append(ToWx(CSkedRead::GetFreq(skd->Frequencies[static_cast<std::size_t>(i)])));
    }
  }
  // Selecting here does not tune: the receiver waits for the user's pick.
  SelectFirst(FreqBox);
  Settings().Write(keys::RadioStation, name);
}

void corvoFrame::OnUpdateFreq(wxCommandEvent&) {
  if (!FreqBox) return;
  ShowText(FreqInUse, radio->control.PickFrequency(FromWx(FreqBox->GetStringSelection())));
}

void corvoFrame::OnChangeSsb(wxCommandEvent&) {
  if (SSBParm) radio->control.ChangeOffset(FromWx(SSBParm->GetValue()));
}

void corvoFrame::OnConfigurationTunedown1khz(wxCommandEvent&) {
  ShowText(FreqInUse, radio->control.Step(-1.0));
}
void corvoFrame::OnConfigurationTuneup1khz(wxCommandEvent&) {
  ShowText(FreqInUse, radio->control.Step(1.0));
}
void corvoFrame::OnConfigurationTunedown100hz(wxCommandEvent&) {
  ShowText(FreqInUse, radio->control.Step(-0.1));
}
void corvoFrame::OnConfigurationTuneup100hz(wxCommandEvent&) {
  ShowText(FreqInUse, radio->control.Step(0.1));
}
void corvoFrame::OnConfigurationIncreasevolume(wxCommandEvent&) {
  radio->control.VolumeUp();
}
void corvoFrame::OnConfigurationLowervolume(wxCommandEvent&) {
  radio->control.VolumeDown();
}
void corvoFrame::OnConfigurationAttenuatesignal(wxCommandEvent&) {
  radio->control.ToggleAttenuator();
}

void corvoFrame::OnConfigurationPoweronoff(wxCommandEvent&) {
  if (!bRadio) {
    wxGetApp().Notifier().Message("No Radio Selected - Please control radio manually");
    return;
  }
  radio->control.TogglePower();
}

void corvoFrame::OnConfigurationSetradio(wxCommandEvent&) {
  ISettings& settings = Settings();
  CRadioControl dialog(this, wxID_ANY, "Set Radio", wxPoint(150, 150));
  dialog.m_atten = radio->radio.Atten;
  dialog.GetBfo()->SetValue(radio->radio.bfoOffset);
  dialog.m_freq = ToWx(FixedText(LeadingNumber(settings.Read(keys::RadioFrequency)), 1, 5));
  if (dialog.ShowModal() != wxID_OK) return;
  const int offset = dialog.GetBfo()->GetValue();
  radio->control.ApplySetRadio({dialog.m_atten, offset, FromWx(dialog.m_freq)});
  if (FreqInUse) FreqInUse->SetValue(dialog.m_freq);
  const std::string offsetText = std::to_string(offset);
  // Writing the box raises the offset change, which tunes once more.
  ShowText(SSBParm, offsetText);
  settings.Write(keys::RadioBFO, offsetText);
}

void corvoFrame::OnChangeRadioType(wxCommandEvent&) {
  ChangeRadioType(this, Settings(), wxGetApp().Notifier());
}

void corvoFrame::OnUpdateConfigurationSetradio(wxUpdateUIEvent& event) {
  event.Enable(PowerOn());
}
void corvoFrame::OnUpdateConfigurationAttenuatesignal(wxUpdateUIEvent& event) {
  event.Enable(PowerOn() && ridID == "IC-PCR1000");
}
void corvoFrame::OnUpdateConfigurationIncreasevolume(wxUpdateUIEvent& event) {
  event.Enable(PowerOn());
}
void corvoFrame::OnUpdateConfigurationLowervolume(wxUpdateUIEvent& event) {
  event.Enable(PowerOn());
}
void corvoFrame::OnUpdateConfigurationTunedown1khz(wxUpdateUIEvent& event) {
  event.Enable(PowerOn());
}
void corvoFrame::OnUpdateConfigurationTuneup1khz(wxUpdateUIEvent& event) {
  event.Enable(PowerOn());
}
void corvoFrame::OnUpdateConfigurationTunedown100hz(wxUpdateUIEvent& event) {
  event.Enable(PowerOn());
}
void corvoFrame::OnUpdateConfigurationTuneup100hz(wxUpdateUIEvent& event) {
  event.Enable(PowerOn());
}
void corvoFrame::OnUpdateConfigurationPoweronoff(wxUpdateUIEvent& event) {
  event.Enable(bRadio);
}

// The signal meter: the receiver's reply reaches reception control on the
// GUI thread.
void corvoFrame::OnTimer(wxTimerEvent&) {
  radio->control.PollSignal([this](const std::string& reply) {
    CallAfter([this, reply] {
      if (reception) reception->OnSignalReply(reply);
    });
  });
}
