#include "audio/SndfileBlockReader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>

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

bool IsUnknownLength(unsigned long long claimed) {
  return claimed == 0x7fffffffULL || claimed == 0xffffffffULL;
}

// "RIFF : 88236 (should be 44136)" and "data : 88200 (should be 44100)".
bool ClaimsMore(const std::string& line) {
  const std::size_t should = line.find("(should be ");
  const std::size_t colon = line.find(" : ");
  if (should == std::string::npos || colon == std::string::npos || colon > should) return false;
  unsigned long long claimed = 0, actual = 0;
  if (std::sscanf(line.c_str() + colon, " : %llu", &claimed) != 1) return false;
  if (std::sscanf(line.c_str() + should, "(should be %llu", &actual) != 1) return false;
  return claimed > actual && !IsUnknownLength(claimed);
}

// "*** Chunk size 88208 > file length 40000. Exiting parser."
bool ChunkPastTheEnd(const std::string& line) {
  const std::size_t at = line.find("Chunk size ");
  unsigned long long claimed = 0, length = 0;
  return at != std::string::npos &&
         std::sscanf(line.c_str() + at, "Chunk size %llu > file length %llu", &claimed,
                     &length) == 2 &&
         claimed > length && !IsUnknownLength(claimed);
}

std::string OpeningLog(SNDFILE* file) {
  std::string log(16384, '\0');
  sf_command(file, SFC_GET_LOG_INFO, log.data(), static_cast<int>(log.size()));
  log.resize(std::strlen(log.c_str()));
  return log;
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

bool LogSaysFileIsCutShort(const std::string& log) {
  std::istringstream lines(log);
  std::string line;
  while (std::getline(lines, line))
    if (ClaimsMore(line) || ChunkPastTheEnd(line)) return true;
  return false;
}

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
  if (info.samplerate < kLowestFileSampleRate || info.samplerate > kHighestFileSampleRate) {
    sf_close(file);
    error = "its sample rate of " + std::to_string(info.samplerate) + " Hz is not between " +
            std::to_string(kLowestFileSampleRate) + " and " +
            std::to_string(kHighestFileSampleRate) + " Hz";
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
  return std::unique_ptr<SndfileBlockReader>(new SndfileBlockReader(file, info, resampler));
}

SndfileBlockReader::SndfileBlockReader(SNDFILE* file, const SF_INFO& info, soxr_t resampler)
    : file_(file),
      channels_(info.channels),
      announcedFrames_(info.frames),
      headerAnnouncesMore_(LogSaysFileIsCutShort(OpeningLog(file))),
      resampler_(resampler),
      interleaved_(kSliceFrames * static_cast<std::size_t>(info.channels)),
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
    NoteEnd();
    return false;
  }
  readFrames_ += got;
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

void SndfileBlockReader::NoteEnd() {
  if (sf_error(file_) != SF_ERR_NO_ERROR)
    failure_ = sf_strerror(file_);
  else if (readFrames_ < announcedFrames_)
    failure_ = "the file ends after " + std::to_string(readFrames_) + " of the " +
               std::to_string(announcedFrames_) + " frames its header announces";
  else if (headerAnnouncesMore_)
    failure_ = "the file is shorter than its header says";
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
      failure_ = failure;
      break;
    }
    monoPos_ += used;
    ToPcm16(resampled_.data(), made, out + filled);
    filled += made;
    if (fileEnded_ && made == 0) break;
  }
  return filled;
}
