#include "app/radio/RadioSetupRun.h"

#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>

#include "app/WxText.h"
#include "app/radio/CRadioSetup.h"
#include "common/Notifier.h"
#include "common/SettingsKeys.h"
#include "radio/SerialDevices.h"
#include "radio/hamlib/HamlibRig.h"

namespace {

RadioSetupChoices Choices() {
  RadioSetupChoices choices;
  choices.serialDevices = ListSerialDevices();
  for (const RigModelInfo& model : ListRigModels()) {
    choices.rigModels.push_back(
        {model.model, std::to_string(model.model) + "  " + model.manufacturer + " " + model.name});
  }
  return choices;
}

void Select(wxComboBox* box, const std::string& stored) {
  const int at = box->FindString(ToWx(stored), false);
  box->SetSelection(at);
  // A device path the list does not hold is shown as typed.
  if (at == wxNOT_FOUND && box->HasFlag(wxCB_READONLY) == false) box->SetValue(ToWx(stored));
}

}  // namespace

bool ConfigureRadio(wxWindow* parent, ISettings& settings, const std::function<void()>& stored) {
  CRadioSetup dialog(parent, wxID_ANY, "Configure Radio", wxPoint(200, 200), Choices());
  Select(dialog.m_select, settings.Read(keys::RadioType));
  Select(dialog.m_comport, settings.Read(keys::RadioComport));
  dialog.SelectRigModel(static_cast<int>(settings.ReadLong(keys::HamlibModel)));
  dialog.m_rigDevice->SetValue(PathToWx(settings.Read(keys::HamlibDevice)));
  dialog.m_rigSpeed->SetValue(ToWx(settings.Read(keys::HamlibSpeed)));
  if (dialog.ShowModal() != wxID_OK) return false;

  settings.Write(keys::RadioType, FromWx(dialog.m_select->GetStringSelection()));
  stored();
  settings.Write(keys::RadioComport, PathFromWx(dialog.m_comport->GetValue()));
  const int model = dialog.RigModel(static_cast<int>(settings.ReadLong(keys::HamlibModel)));
  settings.Write(keys::HamlibModel, model);
  settings.Write(keys::HamlibDevice, PathFromWx(dialog.m_rigDevice->GetValue()));
  const auto speed = ParseLong(FromWx(dialog.m_rigSpeed->GetValue()));
  settings.Write(keys::HamlibSpeed, speed && *speed >= 0 ? *speed : 0L);
  return true;
}

void ChangeRadioType(wxWindow* parent, ISettings& settings, INotifier& notifier) {
  const bool chosen = ConfigureRadio(parent, settings, [&notifier] {
    notifier.Message("Radio interface changed. Please close Stormglass and restart.");
  });
  if (chosen) settings.Write(keys::RadioPresent, "YES");
}
