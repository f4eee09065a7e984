#pragma once
// A capture device without a sound card: ALSA's "file" plugin plays a raw
// recording into a capture stream that PortAudio lists like any device.
// ALSA reads its configuration once per process, so each test program calls
// UseAlsaDevices() before anything initialises PortAudio.

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "AudioTestSupport.h"
#include "audio/CSoundIn.h"

// Frame n of the test recording: no two blocks alike, so a captured block
// tells which block of the file it was.
inline int16_t RecordingFrame(long n) {
  const uint64_t mixed = static_cast<uint64_t>(n) * 2654435761u + 0x9E3779B9u;
  return static_cast<int16_t>(static_cast<uint16_t>(mixed >> 11));
}

inline void WriteRecording(const std::string& path, long frames) {
  std::vector<int16_t> samples(static_cast<size_t>(frames));
  for (long n = 0; n < frames; ++n) samples[static_cast<size_t>(n)] = RecordingFrame(n);
  WriteBytes(path, RawBytes(samples));
}

inline std::vector<int16_t> RecordingBlock(long block) {
  std::vector<int16_t> frames(kFramesPerBlock);
  for (int i = 0; i < kFramesPerBlock; ++i) frames[i] = RecordingFrame(block * kFramesPerBlock + i);
  return frames;
}

// One PCM of type "file" named `name` reading `recording`, played through
// `slave` ("null": as fast as it is read; "pulse": in real time). With
// `argument`, the PCM takes one argument so that "name:anything" opens it.
inline std::string FilePcm(const std::string& name, const std::string& recording,
                           const std::string& slave, bool argument = false) {
  std::string text = "pcm." + name + " {\n";
  if (argument) text += "  @args [ ID ]\n  @args.ID { type string default \"\" }\n";
  text += "  type file\n  slave.pcm \"" + slave + "\"\n  file \"/dev/null\"\n  infile \"" +
          recording + "\"\n  format \"raw\"\n}\n";
  return text;
}

inline void UseAlsaDevices(const std::string& configPath, const std::string& configText) {
  WriteBytes(configPath, configText);
  setenv("ALSA_CONFIG_PATH", ("/usr/share/alsa/alsa.conf:" + configPath).c_str(), 1);
  setenv("JACK_NO_START_SERVER", "1", 1);
}
