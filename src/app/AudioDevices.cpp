#include "app/AudioDevices.h"

#include <portaudio.h>

std::vector<std::string> ListInputDevices() {
  std::vector<std::string> names;
  // PortAudio counts initialisations, so this is safe while capture runs.
  if (Pa_Initialize() != paNoError) return names;
  const int count = Pa_GetDeviceCount();
  for (int i = 0; i < count; ++i) {
    const PaDeviceInfo* info = Pa_GetDeviceInfo(i);
    if (info != nullptr && info->maxInputChannels > 0 && info->name != nullptr)
      names.emplace_back(info->name);
  }
  Pa_Terminate();
  return names;
}
