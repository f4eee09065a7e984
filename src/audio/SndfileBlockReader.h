#pragma once
// Blocks from any audio file libsndfile reads: channels mixed to mono (their
// mean), resampled with soxr (high quality) to 44,100 Hz, converted to 16-bit
// with clipping. A file already at 44,100 Hz skips the resampler, so a mono
// 16-bit recording comes through sample for sample. Sample rates outside
// 8,000 ... 384,000 Hz are refused: a corrupt header claiming a few hertz
// would otherwise turn seconds of audio into days.

#include <sndfile.h>
#include <soxr.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "audio/BlockReader.h"

inline constexpr int kLowestFileSampleRate = 8000;
inline constexpr int kHighestFileSampleRate = 384000;

// True when libsndfile's log of opening a file says that a chunk of it
// claims more bytes than the file holds, i.e. the file was cut short. The
// lengths streaming writers put in a header they cannot go back to
// (0x7fffffff, 0xffffffff) only mean "unknown" and do not count.
bool LogSaysFileIsCutShort(const std::string& log);

class SndfileBlockReader : public BlockReader {
 public:
  // Nothing, with `error` saying why, when the file cannot be read as audio.
  static std::unique_ptr<SndfileBlockReader> Open(const std::string& path, std::string& error);
  ~SndfileBlockReader() override;

  bool ReadBlock(int16_t* frames) override;
  std::string Failure() const override { return failure_; }

 private:
  SndfileBlockReader(SNDFILE* file, const SF_INFO& info, soxr_t resampler);

  // Up to `wanted` frames at 44,100 Hz; fewer only at the end of the audio.
  std::size_t Produce(int16_t* out, std::size_t wanted);
  // The next slice of the file, mixed to mono, into mono_; false at its end.
  bool Refill();
  // Records why the file ended early, if it did.
  void NoteEnd();
  std::size_t PassThrough(int16_t* out, std::size_t wanted);
  std::size_t Resample(int16_t* out, std::size_t wanted);

  SNDFILE* file_;
  int channels_;
  sf_count_t announcedFrames_;
  sf_count_t readFrames_ = 0;
  bool headerAnnouncesMore_;
  std::string failure_;
  soxr_t resampler_;  // null when the file is at 44,100 Hz already
  bool fileEnded_ = false;
  std::vector<float> interleaved_;
  std::vector<float> mono_;
  std::size_t monoPos_ = 0;
  std::size_t monoLen_ = 0;
  std::vector<float> resampled_;
};
