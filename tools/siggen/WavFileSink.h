#pragma once
// Mono 16-bit PCM WAV output through libsndfile.

#include <string>

#include "siggen/SampleSink.h"

struct sf_private_tag;

namespace siggen {

class WavFileSink : public SampleSink {
 public:
  WavFileSink() = default;
  ~WavFileSink() override;
  WavFileSink(const WavFileSink&) = delete;
  WavFileSink& operator=(const WavFileSink&) = delete;

  bool Open(const std::string& path, int sampleRate);
  bool Write(const std::int16_t* samples, std::size_t count) override;
  // Completes the header; false when the data could not be flushed.
  bool Close();
  std::string Error() const override { return error_; }

 private:
  sf_private_tag* file_ = nullptr;
  std::string path_;
  std::string error_;
};

}  // namespace siggen
