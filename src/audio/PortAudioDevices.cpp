#include "audio/PortAudioDevices.h"

#include <portaudio.h>

int FindDeviceNamed(std::string_view text, bool inputOnly) {
  // A negative count is an error code (PortAudio not initialised): no devices.
  const int count = Pa_GetDeviceCount();
  for (int index = 0; index < count; ++index) {
    const PaDeviceInfo* info = Pa_GetDeviceInfo(index);
    if (info == nullptr || info->name == nullptr) continue;
    if (inputOnly && info->maxInputChannels < 1) continue;
    if (std::string_view(info->name).find(text) != std::string_view::npos) return index;
  }
  return -1;
}
