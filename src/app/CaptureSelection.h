#pragma once
// Which audio the receiver captures: the USB demodulator (the station's
// normal source), a sound card input, or an audio file. The choice lives in
// the settings ("CaptureSource", "CaptureDevice", "AudioFile"); a recording
// named on the command line overrides it for one run.

#include <optional>
#include <string>

#include "audio/CSoundIn.h"
#include "common/Settings.h"

enum class CaptureSource { Demodulator, Device, File };

struct AudioSourceChoice {
  CaptureSource source = CaptureSource::Demodulator;
  std::string device;  // part of a PortAudio input device's name
  std::string file;    // a recording libsndfile reads
  bool operator==(const AudioSourceChoice&) const = default;
};

// An unknown "CaptureSource" value reads as the demodulator.
AudioSourceChoice ReadAudioSource(const ISettings& settings);
// Writes all three keys; the device and file of the other sources are kept
// so that switching back finds them again.
void WriteAudioSource(ISettings& settings, const AudioSourceChoice& choice);
// What stops the choice from working, for the user; empty when it can be used.
std::string CheckAudioSource(const AudioSourceChoice& choice);

CaptureConfig MakeCaptureConfig(const ISettings& settings,
                                const std::optional<std::string>& audioFileOverride);
