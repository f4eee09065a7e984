#include "measure/TelexRuns.h"

#include <memory>

#include "measure/NavtexRuns.h"
#include "measure/QuietReceiver.h"
#include "telex/enhanced/EnhancedTelexDecoder.h"

namespace measure {

std::string DecodeStandardTelex(const std::vector<int>& samples) {
  auto standard = std::make_unique<QuietReceiver>();
  standard->receiver.StartTelex();
  for (int s : samples) standard->receiver.ProcessSample(s);
  return standard->receiver.tlxbuffer();
}

std::string DecodeEnhancedTelex(const std::vector<int>& samples) {
  QuietSinks sinks;
  CTelexText text(sinks);
  auto decoder = std::make_unique<CEnhancedTelexDecoder>(text, sinks);
  for (int s : samples) decoder->ProcessSample(s);
  decoder->Flush();
  return text.tlxbuffer;
}

std::string TelexPrinted(const std::string& text) { return PrintedWithLineEnds(text, "\r|"); }

}  // namespace measure
