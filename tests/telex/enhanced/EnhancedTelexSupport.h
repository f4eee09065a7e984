#pragma once
// The enhanced telex decoder with a recorder for its characters and status,
// and generated telex recordings made in-process.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "measure/NavtexRuns.h"
#include "siggen/TelexBroadcast.h"
#include "telex/enhanced/EnhancedTelexDecoder.h"

class Recorder : public ITelexCharSink, public ITelexStatusSink {
 public:
  void PutChar(unsigned char c) override { chars += static_cast<char>(c); }
  void SetStatus(int field, const std::string& text) override { status[field] = text; }
  std::string chars;
  std::map<int, std::string> status;
};

// The decoder with its sinks; options are set before the samples go in.
struct Receiver {
  Recorder sinks;
  CTelexText text{sinks};
  std::unique_ptr<CEnhancedTelexDecoder> decoder =
      std::make_unique<CEnhancedTelexDecoder>(text, sinks);

  std::string Decode(const std::vector<int>& samples) {
    for (int s : samples) decoder->ProcessSample(s);
    decoder->Flush();
    return text.tlxbuffer;
  }
};

inline std::vector<int> Samples(const siggen::TelexParameters& p, const std::string& message,
                                siggen::RenderOptions options) {
  std::string error;
  auto broadcast = siggen::TelexBroadcast::Create(p, message, error);
  EXPECT_TRUE(broadcast) << error;
  if (!broadcast) return {};
  return measure::CaptureSamples(*broadcast, options);
}
