// Reception properties and the audio source.

#include <wx/combobox.h>
#include <wx/textctrl.h>

#include "app/AudioDevices.h"
#include "app/CaptureSelection.h"
#include "app/WxText.h"
#include "app/corvoApp.h"
#include "app/corvoFrame.h"
#include "app/dialogs/CAudioSource.h"
#include "app/dialogs/CFaxConfig.h"
#include "app/radio/RadioSetupRun.h"
#include "common/SettingsKeys.h"
#include "reception/CReception.h"
#include "reception/Skew.h"

namespace {

void SelectEntry(wxComboBox* box, const wxString& text) {
  box->SetSelection(box->FindString(text, true));
}

}  // namespace

void corvoFrame::OnConfigure(wxCommandEvent&) {
  corvoApp& app = wxGetApp();
  ISettings& settings = *app.config;
  CLineDecoder& decoder = reception->decoder;
  CFaxConfig dialog(this, wxID_ANY, "Configure Reception", wxPoint(150, 150), app.Notifier());
  const bool radioWasOn = settings.Read(keys::RadioPresent) == "YES";
  dialog.m_radioint = radioWasOn;
  SelectEntry(dialog.m_ioc, ToWx(decoder.ioc));
  SelectEntry(dialog.m_speed, ToWx(decoder.speed));
  dialog.m_skew = SkewDisplay(reception->demod.skew);
  dialog.m_lowpass = static_cast<int>(decoder.lowpass);
  dialog.m_highpass = static_cast<int>(decoder.highpass);
  dialog.m_low = ActiveBypass;
  dialog.m_stoptone = decoder.stoptone;
  dialog.m_auto_start = autoflg;
  dialog.m_enhanced = reception->Enhanced();
  dialog.m_straighten = settings.Read(keys::Straighten) == "TRUE";
  dialog.m_save_png = settings.Read(keys::SavePng) == "TRUE";
  if (dialog.ShowModal() != wxID_OK) return;

  decoder.ioc = FromWx(dialog.m_ioc->GetStringSelection());
  reception->SetSpeed(FromWx(dialog.m_speed->GetStringSelection()));
  reception->demod.skew = SkewFromDisplay(dialog.m_skew);
  ShowSkew();
  decoder.lowpass = static_cast<unsigned int>(dialog.m_lowpass);
  decoder.highpass = static_cast<unsigned int>(dialog.m_highpass);
  decoder.stoptone = dialog.m_stoptone;
  ActiveBypass = dialog.m_low;
  autoflg = dialog.m_auto_start;
  reception->SetEnhanced(dialog.m_enhanced);

  settings.Write(keys::SSkew, reception->demod.skew);
  settings.Write(keys::Lowpass, dialog.m_lowpass);
  settings.Write(keys::Highpass, dialog.m_highpass);
  settings.Write(keys::Wkstop, decoder.stoptone ? 1 : 0);
  settings.Write(keys::Ioc, decoder.ioc);
  settings.Write(keys::Speed, decoder.speed);
  // Read by the reception as each picture is saved.
  settings.Write(keys::Straighten, dialog.m_straighten ? "TRUE" : "FALSE");
  settings.Write(keys::SavePng, dialog.m_save_png ? "TRUE" : "FALSE");

  ConfigureRadioInterface(dialog.m_radioint, radioWasOn);
}

// A newly checked "Radio Interface" asks for the receiver model and port.
void corvoFrame::ConfigureRadioInterface(bool checked, bool wasOn) {
  corvoApp& app = wxGetApp();
  ISettings& settings = *app.config;
  if (!checked) {
    settings.Write(keys::RadioPresent, "NO");
    return;
  }
  if (wasOn) return;
  const bool chosen = ConfigureRadio(this, settings, [&app] {
    app.Notifier().Message("Radio interface activated. Please close Stormglass and restart.");
  });
  if (chosen) settings.Write(keys::RadioPresent, "YES");
}

void corvoFrame::OnConfigureAudioSource(wxCommandEvent&) {
  corvoApp& app = wxGetApp();
  CAudioSource dialog(this, ReadAudioSource(*app.config), ListInputDevices(), app.Notifier());
  if (dialog.ShowModal() != wxID_OK) return;
  WriteAudioSource(*app.config, dialog.choice);
}
