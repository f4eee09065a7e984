#pragma once
// Where rendered 16-bit samples go: a WAV file, or memory for tests.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace siggen {

class SampleSink {
 public:
  virtual ~SampleSink() = default;
  // False on failure, with the reason in Error().
  virtual bool Write(const std::int16_t* samples, std::size_t count) = 0;
  virtual std::string Error() const { return {}; }
};

class VectorSink : public SampleSink {
 public:
  bool Write(const std::int16_t* samples, std::size_t count) override {
    samples_.insert(samples_.end(), samples, samples + count);
    return true;
  }
  std::vector<std::int16_t>& Samples() { return samples_; }

 private:
  std::vector<std::int16_t> samples_;
};

}  // namespace siggen
