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
#include "app/dialogs/FaxConfigRules.h"
#include "common/SettingsKeys.h"

namespace {

void SelectEntry(wxComboBox* box, const wxString& text) {
  box->SetSelection(box->FindString(text, true));
}

}  // namespace

void corvoFrame::OnConfigure(wxCommandEvent&) {
  corvoApp& app = wxGetApp();
  ISettings& settings = *app.config;
  CFaxConfig dialog(this, wxID_ANY, "Configure Reception", wxPoint(150, 150), app.Notifier());
  dialog.m_radioint = settings.Read(keys::RadioPresent) == "YES";
  SelectEntry(dialog.m_ioc, ioc);
  SelectEntry(dialog.m_speed, speed);
  dialog.m_skew = SkewToBox(skew);
  dialog.m_lowpass = lowpass;
  dialog.m_highpass = highpass;
  dialog.m_low = ActiveBypass;
  dialog.m_stoptone = stoptone;
  dialog.m_auto_start = autoflg;
  if (dialog.ShowModal() != wxID_OK) return;

  ioc = dialog.m_ioc->GetStringSelection();
  speed = dialog.m_speed->GetStringSelection();
  skew = static_cast<int>(SkewFromBox(dialog.m_skew));
  if (Skewval) Skewval->ChangeValue(wxString::Format("%i", dialog.m_skew));
  lowpass = dialog.m_lowpass;
  highpass = dialog.m_highpass;
  stoptone = dialog.m_stoptone;
  ActiveBypass = dialog.m_low;
  autoflg = dialog.m_auto_start;

  settings.Write(keys::SSkew, skew);
  settings.Write(keys::Lowpass, lowpass);
  settings.Write(keys::Highpass, highpass);
  settings.Write(keys::Wkstop, stoptone ? 1 : 0);
  settings.Write(keys::Ioc, FromWx(ioc));
  settings.Write(keys::Speed, FromWx(speed));

  // A newly checked "Radio Interface" leads to the radio set-up once radio
  // control is part of the program; until then only switching it off is kept.
  if (!dialog.m_radioint) settings.Write(keys::RadioPresent, "NO");
}

void corvoFrame::OnConfigureAudioSource(wxCommandEvent&) {
  corvoApp& app = wxGetApp();
  CAudioSource dialog(this, ReadAudioSource(*app.config), ListInputDevices(), app.Notifier());
  if (dialog.ShowModal() != wxID_OK) return;
  WriteAudioSource(*app.config, dialog.choice);
}
