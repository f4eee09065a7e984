#include "app/CaptureSelection.h"

#include "common/SettingsKeys.h"
#include "common/Text.h"

namespace {

const char* SourceName(CaptureSource source) {
  switch (source) {
    case CaptureSource::Device:
      return "DEVICE";
    case CaptureSource::File:
      return "FILE";
    case CaptureSource::Demodulator:
      break;
  }
  return "DEMODULATOR";
}

}  // namespace

AudioSourceChoice ReadAudioSource(const ISettings& settings) {
  AudioSourceChoice choice;
  const std::string source = settings.Read(keys::CaptureSource);
  if (EqualsNoCase(source, "DEVICE"))
    choice.source = CaptureSource::Device;
  else if (EqualsNoCase(source, "FILE"))
    choice.source = CaptureSource::File;
  choice.device = settings.Read(keys::CaptureDevice);
  choice.file = settings.Read(keys::AudioFile);
  return choice;
}

void WriteAudioSource(ISettings& settings, const AudioSourceChoice& choice) {
  settings.Write(keys::CaptureSource, SourceName(choice.source));
  settings.Write(keys::CaptureDevice, choice.device);
  settings.Write(keys::AudioFile, choice.file);
}

std::string CheckAudioSource(const AudioSourceChoice& choice) {
  if (choice.source == CaptureSource::Device && choice.device.empty())
    return "Choose a sound card input";
  if (choice.source == CaptureSource::File && choice.file.empty()) return "Choose an audio file";
  return {};
}

CaptureConfig MakeCaptureConfig(const ISettings& settings,
                                const std::optional<std::string>& audioFileOverride) {
  CaptureConfig config;
  config.usbId = settings.Read(keys::DemodulatorUsbId);
  const AudioSourceChoice choice = ReadAudioSource(settings);
  config.deviceName = choice.device;
  config.filePath = choice.file;
  switch (choice.source) {
    case CaptureSource::Demodulator:
      config.kind = CaptureConfig::Kind::Demodulator;
      break;
    case CaptureSource::Device:
      config.kind = CaptureConfig::Kind::Device;
      break;
    case CaptureSource::File:
      config.kind = CaptureConfig::Kind::File;
      break;
  }
  if (audioFileOverride) {
    config.kind = CaptureConfig::Kind::File;
    config.filePath = *audioFileOverride;
  }
  // Inside the receiver a recording plays in real time, as a radio would.
  config.paced = true;
  return config;
}

