#pragma once
// Small helpers shared by the audio tests: a notifier that remembers, a
// private temporary folder, and audio files written with libsndfile.

#include <sndfile.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "audio/CSoundIn.h"
#include "common/Notifier.h"
#include "support/TempFolder.h"

class RecordingNotifier : public INotifier {
 public:
  void Message(const std::string& text) override { messages.push_back(text); }
  std::vector<std::string> messages;
};


inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Interleaved float samples; `format` e.g. SF_FORMAT_WAV | SF_FORMAT_PCM_16.
inline void WriteAudioFile(const std::string& path, int rate, int channels, int format,
                           const std::vector<float>& interleaved) {
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = format;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (file == nullptr) return;  // the reading side then reports the missing file
  sf_command(file, SFC_SET_CLIPPING, nullptr, SF_FALSE);
  sf_writef_float(file, interleaved.data(), static_cast<sf_count_t>(interleaved.size() / channels));
  sf_close(file);
}

inline void WriteMono16Wav(const std::string& path, const std::vector<int16_t>& samples) {
  SF_INFO info{};
  info.samplerate = kSampleRate;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (file == nullptr) return;
  sf_write_short(file, samples.data(), static_cast<sf_count_t>(samples.size()));
  sf_close(file);
}

// Raw s16le bytes of `samples`.
inline std::string RawBytes(const std::vector<int16_t>& samples) {
  std::string bytes;
  bytes.reserve(samples.size() * 2);
  for (int16_t s : samples) {
    auto u = static_cast<uint16_t>(s);
    bytes.push_back(static_cast<char>(u & 0xFF));
    bytes.push_back(static_cast<char>(u >> 8));
  }
  return bytes;
}

// All samples the ring holds unread.
inline std::vector<int> ReadAllSamples(CSoundIn& sound) {
  std::vector<int> samples;
  while (sound.HasUnread()) samples.push_back(sound.ReadSample());
  return samples;
}

// The samples CheckBuffers makes of a block: the mean of each frame pair.
inline std::vector<int> PairMeans(const int16_t* frames, int count) {
  std::vector<int> means;
  for (int i = 0; i + 1 < count; i += 2) means.push_back((frames[i] + frames[i + 1]) / 2);
  return means;
}
