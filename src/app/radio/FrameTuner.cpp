#include "app/radio/FrameTuner.h"

#include <wx/combobox.h>
#include <wx/textctrl.h>

#include "app/WxText.h"
#include "app/corvoFrame.h"
#include "app/radio/ReceiverRadio.h"

// The receiver is closed first when the frame goes; nothing is tuned after.
bool FrameTuner::RadioActive() const {
  return frame_.RadioActive && frame_.radio;
}

void FrameTuner::SetBFO() {
  if (!frame_.radio) return;
  frame_.radio->worker.Post([](CRadio& r) { r.SetBFO(r.bfoOffset); });
}

void FrameTuner::SetFreq(unsigned long hertz, const std::string& shown) {
  if (!frame_.radio) return;
  const auto tuned = static_cast<long long>(hertz);
  frame_.radio->worker.Post([tuned](CRadio& r) { r.SetFreq(tuned); });
  if (frame_.FreqInUse) frame_.FreqInUse->SetValue(ToWx(shown));
}

void FrameTuner::SetSelectedFreq() {
  if (frame_.radio && frame_.FreqBox) frame_.SetFreq(frame_.FreqBox->GetStringSelection());
}
