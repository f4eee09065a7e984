// Finding the USB demodulator: its card in the kernel's list, then the
// PortAudio device that carries its id.

#include <portaudio.h>

#include "audio/CSoundIn.h"
#include "audio/PortAudioDevices.h"
#include "audio/SoundCards.h"
#include "audio/UsbId.h"

namespace {

constexpr std::size_t kProcReadLimit = 64000;
constexpr const char* kCannotRead = "Error - Could not read Hardware file";
constexpr const char* kNotFound = "Error - Stormglass Demodulator not found";

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

}  // namespace

bool CSoundIn::FindHID() {
  SoundIndex = 0;
  const auto id = UsbId::Parse(config_.usbId);
  if (!id) {
    notifier_.Message("The demodulator's USB id \"" + config_.usbId +
                      "\" is not of the form vvvv:pppp (hexadecimal vendor and product)");
    return false;
  }

  const auto cards = ReadTextFile(config_.procRoot + "/cards", kProcReadLimit);
  if (!cards) {
    notifier_.Message(kCannotRead);
    return false;
  }
  const int card = FirstUsbAudioCard(*cards);
  if (card < 0) {
    notifier_.Message(kNotFound);
    return false;
  }
  const auto usbid =
      ReadTextFile(config_.procRoot + "/card" + std::to_string(card) + "/usbid", kProcReadLimit);
  if (!usbid) {
    notifier_.Message(kCannotRead);
    return false;
  }
  if (!Contains(*usbid, id->KernelForm()) && !Contains(*usbid, id->HexPrefixForm())) {
    notifier_.Message(kNotFound);
    return false;
  }

  // The card is there; without a PortAudio device for it there is nothing
  // to record from, and nothing more to say.
  const int device = FindDeviceNamed(id->DeviceNameForm(), false);
  if (device < 0) return false;
  SoundIndex = device;
  return true;
}
