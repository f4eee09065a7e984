#include "siggen/WavFileSink.h"

#include <sndfile.h>

namespace siggen {

WavFileSink::~WavFileSink() {
  Close();
}

bool WavFileSink::Open(const std::string& path, int sampleRate) {
  Close();
  SF_INFO info{};
  info.samplerate = sampleRate;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  file_ = sf_open(path.c_str(), SFM_WRITE, &info);
  if (file_ == nullptr) {
    error_ = "cannot write " + path + ": " + sf_strerror(nullptr);
    return false;
  }
  path_ = path;
  return true;
}

bool WavFileSink::Write(const std::int16_t* samples, std::size_t count) {
  if (file_ == nullptr) {
    error_ = "no output file is open";
    return false;
  }
  const sf_count_t wanted = static_cast<sf_count_t>(count);
  if (sf_write_short(file_, samples, wanted) != wanted) {
    error_ = "cannot write " + path_ + ": " + sf_strerror(file_);
    return false;
  }
  return true;
}

bool WavFileSink::Close() {
  if (file_ == nullptr) return true;
  const int status = sf_close(file_);
  file_ = nullptr;
  if (status != 0) {
    error_ = "cannot complete " + path_ + ": " + sf_error_number(status);
    return false;
  }
  return true;
}

}  // namespace siggen
