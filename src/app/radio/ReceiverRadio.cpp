#include "app/radio/ReceiverRadio.h"

#include <wx/app.h>

#include "app/WxText.h"
#include "app/corvoApp.h"
#include "app/corvoFrame.h"
#include "common/SettingsKeys.h"
#include "radio/hamlib/HamlibRig.h"

void GuiThreadNotifier::Message(const std::string& text) {
  if (wxTheApp) wxTheApp->CallAfter([show = show_, text] { show(text); });
}

namespace {

MemorySettings Snapshot(const ISettings& settings) {
  MemorySettings profile;
  for (const SettingKey& key : {keys::RadioType, keys::RadioComport, keys::HamlibModel,
                                keys::HamlibDevice, keys::HamlibSpeed}) {
    profile.Write(key, settings.Read(key));
  }
  return profile;
}

void ShowBox(const std::string& text) {
  wxGetApp().Notifier().Message(text);
}

// Line trouble goes to the first field of the status bar while the frame
// lives; a box would stop an unattended station.
void ShowInStatusBar(const std::string& text) {
  if (corvoFrame* frame = wxGetApp().GetMainFrame()) frame->SetStatusText(ToWx(text), 0);
}

}  // namespace

ReceiverRadio::ReceiverRadio(ISettings& settings)
    : profile_(Snapshot(settings)),
      messages_(ShowBox),
      status_(ShowInStatusBar),
      radio(profile_, RadioLinks{port_, wait_, messages_, status_, MakeHamlibFactory()}),
      worker(radio),
      control(settings, worker) {}

ReceiverRadio::~ReceiverRadio() {
  worker.Post([](CRadio& r) { r.CloseRadio(); });
}
