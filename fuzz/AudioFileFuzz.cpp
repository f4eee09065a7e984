// Any bytes as an audio file on the capture path of the receiver and of
// corvo-decode: libsndfile through SndfileBlockReader into CSoundIn's half
// buffers and the sample ring. libsndfile, read here on its own, is the
// measure of what the file holds. What must hold:
// - a file the capture refuses was reported to the user, and one it opens
//   is one libsndfile opens with audio in it;
// - the capture never delivers more blocks than the file's audio fills at
//   44,100 Hz (the last one padded), whatever its header claims, nor stops
//   short of them;
// - a mono 16-bit file at 44,100 Hz comes through sample for sample: each
//   ring sample is the mean of two frames, and the padding is silence.

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "support/CaptureRun.h"
#include "support/FuzzFile.h"
#include "support/Require.h"

namespace {

// Enough to cross block boundaries while every run stays short.
constexpr int kMaxBlocks = 3;
// Read in slices of SndfileBlockReader's size: after a damaged frame,
// libsndfile's FLAC decoder returns different audio for different read
// sizes, so only the same slicing gives the same audio.
constexpr std::size_t kReadSlice = 4096;

struct FileAudio {
  bool opens = false;
  SF_INFO info{};
  sf_count_t frames = 0;   // readable frames, counted to a little past kMaxBlocks
  std::vector<short> pcm;  // the frames as 16-bit, kept for mono 16-bit 44,100 Hz files
};

bool IsMonoPcm16AtCaptureRate(const SF_INFO& info) {
  return info.channels == 1 && info.samplerate == kSampleRate &&
         (info.format & SF_FORMAT_SUBMASK) == SF_FORMAT_PCM_16;
}

// File frames that make more than kMaxBlocks blocks at 44,100 Hz.
sf_count_t FrameCap(int rate) {
  const double needed = (kMaxBlocks * double{kFramesPerBlock} + 1) * rate / kSampleRate;
  return static_cast<sf_count_t>(std::ceil(needed)) + static_cast<sf_count_t>(kReadSlice);
}

FileAudio ReadWithLibsndfile(const std::string& path) {
  FileAudio audio;
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &audio.info);
  if (file == nullptr) return audio;
  const SF_INFO& info = audio.info;
  audio.opens = info.frames > 0 && info.channels > 0 && info.samplerate > 0;
  const bool keepPcm = IsMonoPcm16AtCaptureRate(info);
  const sf_count_t cap = audio.opens ? FrameCap(info.samplerate) : 0;
  std::vector<short> slice(kReadSlice * static_cast<std::size_t>(audio.opens ? info.channels : 0));
  while (audio.frames < cap) {
    const sf_count_t got = sf_readf_short(file, slice.data(), static_cast<sf_count_t>(kReadSlice));
    if (got <= 0) break;
    audio.frames += got;
    if (keepPcm) audio.pcm.insert(audio.pcm.end(), slice.begin(), slice.begin() + got);
  }
  sf_close(file);
  return audio;
}

// Blocks that `frames` file frames fill once at 44,100 Hz.
double BlocksFilled(const FileAudio& audio) {
  const double frames = static_cast<double>(audio.frames) * kSampleRate / audio.info.samplerate;
  return std::ceil(frames / kFramesPerBlock);
}

void CheckBlockCount(const FileAudio& audio, const CaptureRun& run) {
  const double filled = BlocksFilled(audio);
  // The resampler's filter may round the audio's end either way by a frame.
  const double slack = audio.info.samplerate == kSampleRate ? 0 : 1;
  if (run.ended) {
    Require(run.blocks <= filled + slack, "no more blocks than the audio fills");
    Require(run.blocks >= std::min<double>(filled, kMaxBlocks) - slack,
            "no fewer blocks than the audio fills");
  } else {
    Require(filled + slack >= kMaxBlocks, "a capture goes on only while there is audio");
  }
}

void CheckSampleForSample(const FileAudio& audio, const CaptureRun& run) {
  std::vector<short> frames = audio.pcm;
  frames.resize(static_cast<std::size_t>(run.blocks) * kFramesPerBlock, 0);  // the padding
  for (std::size_t i = 0; i < run.ring.size(); ++i) {
    const int mean = (frames[2 * i] + frames[2 * i + 1]) / 2;
    Require(run.ring[i] == mean, "a mono 16-bit 44,100 Hz file reaches the ring sample for sample");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const FuzzFile input(data, size);
  CaptureConfig config;
  config.kind = CaptureConfig::Kind::File;
  config.filePath = input.Path();
  config.paced = false;
  const CaptureRun run = RunCapture(config, kMaxBlocks);
  const FileAudio audio = ReadWithLibsndfile(input.Path());

  if (!run.opened) {
    Require(run.messages > 0, "a refused file is reported");
    return 0;
  }
  Require(audio.opens, "the capture opens only what libsndfile reads as audio");
  CheckBlockCount(audio, run);
  if (IsMonoPcm16AtCaptureRate(audio.info)) CheckSampleForSample(audio, run);
  return 0;
}
