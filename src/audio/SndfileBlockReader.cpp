#include "audio/SndfileBlockReader.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "audio/CSoundIn.h"

namespace {

constexpr std::size_t kSliceFrames = 4096;      // file frames read at a time
constexpr std::size_t kResampledFrames = 8192;  // output frames per resampler call

int16_t ToPcm16(float value) {
  float scaled = value * 32768.0f;
  if (std::isnan(scaled)) return 0;  // garbage in a float file: silence, not a crash
  if (scaled >= 32767.0f) return 32767;
  if (scaled <= -32768.0f) return -32768;
  return static_cast<int16_t>(std::lrint(scaled));
}

void ToPcm16(const float* in, std::size_t count, int16_t* out) {
  for (std::size_t i = 0; i < count; ++i) out[i] = ToPcm16(in[i]);
}

soxr_t CreateResampler(double inputRate, std::string& error) {
  soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
  soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
  soxr_runtime_spec_t runtime = soxr_runtime_spec(1);  // one thread: same bytes every run
  soxr_error_t failure = nullptr;
  soxr_t resampler = soxr_create(inputRate, kSampleRate, 1, &failure, &io, &quality, &runtime);
  if (failure != nullptr) error = failure;
  return failure != nullptr ? nullptr : resampler;
}

}  // namespace

std::unique_ptr<SndfileBlockReader> SndfileBlockReader::Open(const std::string& path,
                                                             std::string& error) {
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (file == nullptr) {
    error = sf_strerror(nullptr);
    return nullptr;
  }
  if (info.frames <= 0 || info.channels <= 0 || info.samplerate <= 0) {
    sf_close(file);
    error = "the file holds no audio";
    return nullptr;
  }
  soxr_t resampler = nullptr;
  if (info.samplerate != kSampleRate) {
    resampler = CreateResampler(info.samplerate, error);
    if (resampler == nullptr) {
      sf_close(file);
      return nullptr;
    }
  }
  return std::unique_ptr<SndfileBlockReader>(
      new SndfileBlockReader(file, info.channels, resampler));
}

SndfileBlockReader::SndfileBlockReader(SNDFILE* file, int channels, soxr_t resampler)
    : file_(file),
      channels_(channels),
      resampler_(resampler),
      interleaved_(kSliceFrames * static_cast<std::size_t>(channels)),
      mono_(kSliceFrames),
      resampled_(kResampledFrames) {}

SndfileBlockReader::~SndfileBlockReader() {
  if (resampler_ != nullptr) soxr_delete(resampler_);
  sf_close(file_);
}

bool SndfileBlockReader::ReadBlock(int16_t* frames) {
  std::size_t got = Produce(frames, kFramesPerBlock);
  if (got == 0) return false;
  std::fill(frames + got, frames + kFramesPerBlock, int16_t{0});
  return true;
}

bool SndfileBlockReader::Refill() {
  if (fileEnded_) return false;
  sf_count_t got = sf_readf_float(file_, interleaved_.data(), kSliceFrames);
  if (got <= 0) {
    fileEnded_ = true;  // a read error mid-file ends the audio where it broke
    return false;
  }
  for (sf_count_t frame = 0; frame < got; ++frame) {
    const float* channels = interleaved_.data() + frame * channels_;
    float sum = 0.0f;
    for (int c = 0; c < channels_; ++c) sum += channels[c];
    mono_[static_cast<std::size_t>(frame)] = sum / static_cast<float>(channels_);
  }
  monoPos_ = 0;
  monoLen_ = static_cast<std::size_t>(got);
  return true;
}

std::size_t SndfileBlockReader::Produce(int16_t* out, std::size_t wanted) {
  return resampler_ != nullptr ? Resample(out, wanted) : PassThrough(out, wanted);
}

std::size_t SndfileBlockReader::PassThrough(int16_t* out, std::size_t wanted) {
  std::size_t filled = 0;
  while (filled < wanted) {
    if (monoPos_ == monoLen_ && !Refill()) break;
    std::size_t count = std::min(wanted - filled, monoLen_ - monoPos_);
    ToPcm16(mono_.data() + monoPos_, count, out + filled);
    monoPos_ += count;
    filled += count;
  }
  return filled;
}

std::size_t SndfileBlockReader::Resample(int16_t* out, std::size_t wanted) {
  std::size_t filled = 0;
  while (filled < wanted) {
    if (monoPos_ == monoLen_) Refill();
    // A null input tells the resampler the audio has ended: it then hands out
    // what its filter still holds.
    const float* input = fileEnded_ ? nullptr : mono_.data() + monoPos_;
    std::size_t used = 0;
    std::size_t made = 0;
    std::size_t room = std::min(wanted - filled, resampled_.size());
    soxr_error_t failure = soxr_process(resampler_, input, monoLen_ - monoPos_, &used,
                                        resampled_.data(), room, &made);
    if (failure != nullptr) {
      fileEnded_ = true;  // the resampler gave up: end the audio here rather than spin
      break;
    }
    monoPos_ += used;
    ToPcm16(resampled_.data(), made, out + filled);
    filled += made;
    if (fileEnded_ && made == 0) break;
  }
  return filled;
}
