#include "radio/RadioControl.h"

#include <algorithm>

#include "common/SettingsKeys.h"
#include "radio/FrequencyText.h"

namespace {

// An offset text in whole hertz, truncated as atoi would; far beyond any
// receiver's range it is held there rather than overflowing an int.
int OffsetHertz(const std::string& text) {
  return static_cast<int>(std::clamp(LeadingNumber(text), -1.0e9, 1.0e9));
}

}  // namespace

RadioControl::RadioControl(ISettings& settings, RadioWorker& worker)
    : settings_(settings), worker_(worker) {}

bool RadioControl::StartUp(bool present, const std::string& ridID) {
  const bool lowe = ridID == "LOWE HF150";
  if (!present && !lowe) return false;
  // A Lowe set that cannot be opened now says so like the others.
  if (worker_.Call([](CRadio& r) { return r.OpenRadio(); }).get() != 0) return false;
  RadioOn = true;
  const int offset = OffsetHertz(settings_.Read(keys::RadioBFO));
  // Rounded, so that a stored "8456.1" is tuned to 8456100 Hz as shown.
  const long long hertz = KilohertzToHertz(settings_.Read(keys::RadioFrequency));
  worker_.Post([offset, hertz](CRadio& r) {
    r.SetPower(true);
    r.SetBFO(offset);
    r.SetFreq(hertz);
  });
  return true;
}

void RadioControl::Tune(long long hertz) {
  worker_.Post([hertz](CRadio& r) { r.SetFreq(hertz); });
}

void RadioControl::SetFreq(const std::string& kilohertz) {
  if (!RadioOn) return;
  const long long hertz = KilohertzToHertz(kilohertz);
  Tune(hertz);
  settings_.Write(keys::RadioFrequency, FixedText(static_cast<double>(hertz) / 1000.0, 1, 3));
}

std::string RadioControl::Step(double kilohertz) {
  // Single precision as the display has always had it; the tuned value is
  // then rounded to whole hertz from the text.
  float frequency = static_cast<float>(LeadingNumber(settings_.Read(keys::RadioFrequency)));
  frequency = static_cast<float>(frequency + kilohertz);
  const std::string text = FixedText(frequency, 1, 5);
  if (RadioOn) SetFreq(text);
  return text;
}

std::string RadioControl::PickFrequency(const std::string& kilohertz) {
  if (RadioOn) SetFreq(kilohertz);
  return kilohertz;
}

void RadioControl::ChangeOffset(const std::string& hertz) {
  const std::string stored = settings_.Read(keys::RadioFrequency);
  settings_.Write(keys::RadioBFO, hertz);
  worker_.Post([bfo = OffsetHertz(hertz)](CRadio& r) { r.SetBFO(bfo); });
  if (RadioOn) Tune(KilohertzToHertz(stored));
}

void RadioControl::VolumeUp() {
  worker_.Post([](CRadio& r) {
    r.Volume = std::min(r.Volume + 3, 30);
    r.SetVol(r.Volume);
  });
}

void RadioControl::VolumeDown() {
  worker_.Post([](CRadio& r) {
    r.Volume = std::max(r.Volume - 5, 0);
    r.SetVol(r.Volume);
  });
}

void RadioControl::ToggleAttenuator() {
  worker_.Post([](CRadio& r) {
    r.Atten = !r.Atten;
    r.SetAtten(r.Atten);
  });
}

void RadioControl::TogglePower() {
  worker_.Post([](CRadio& r) {
    // On only when the receiver could be opened.
    r.powerOn = r.powerOn ? false : r.OpenRadio() == 0;
    r.SetPower(r.powerOn);
    if (!r.powerOn) r.CloseRadio();
  });
}

void RadioControl::ApplySetRadio(const SetRadioChoice& choice) {
  const bool radioOn = RadioOn;
  const long long hertz = KilohertzToHertz(choice.kilohertz);
  worker_.Post([choice, radioOn, hertz](CRadio& r) {
    r.SetAtten(choice.attenuator);
    r.SetBFO(choice.offset);
    if (radioOn) r.SetFreq(hertz);
  });
  settings_.Write(keys::RadioFrequency, choice.kilohertz);
}

void RadioControl::PollSignal(std::function<void(const std::string& reply)> onReply) {
  if (pollPending_.exchange(true)) return;
  worker_.Post([this, onReply = std::move(onReply)](CRadio& r) {
    r.Read();
    r.GetSig();
    pollPending_ = false;
    onReply(r.SigStr);
  });
}
