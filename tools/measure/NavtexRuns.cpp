#include "measure/NavtexRuns.h"

#include <cstdint>
#include <memory>

#include "audio/FramePair.h"
#include "measure/QuietReceiver.h"
#include "telex/enhanced/EnhancedNavtexDecoder.h"

namespace measure {

std::vector<int> CaptureSamples(const siggen::FrequencyPlan& plan,
                                const siggen::RenderOptions& options) {
  const std::vector<std::int16_t> frames = siggen::RenderToVector(plan, options);
  std::vector<int> samples;
  samples.reserve(frames.size() / 2);
  for (std::size_t i = 0; i + 1 < frames.size(); i += 2)
    samples.push_back(MeanOfFramePair(frames[i], frames[i + 1]));
  return samples;
}

std::string DecodeStandardNavtex(const std::vector<int>& samples) {
  auto standard = std::make_unique<QuietReceiver>();
  standard->receiver.StartNavtex(false);
  for (int s : samples) standard->receiver.ProcessSample(s);
  return standard->receiver.tlxbuffer();
}

std::string DecodeEnhancedNavtex(const std::vector<int>& samples) {
  QuietSinks sinks;
  CTelexText text(sinks);
  auto decoder = std::make_unique<CEnhancedNavtexDecoder>(text, sinks);
  decoder->Reset(220.5);
  for (int s : samples) decoder->ProcessSample(s);
  decoder->Flush();
  return text.tlxbuffer;
}

std::string PrintedWithLineEnds(const std::string& text, const char* lineEnd) {
  std::string out;
  for (char c : text) {
    if (c == '\n')
      out += lineEnd;
    else
      out += c;
  }
  return out;
}

std::string NavtexPrinted(const std::string& text) { return PrintedWithLineEnds(text, "\r\n"); }

}  // namespace measure
