#include "measure/TelexRuns.h"

#include <memory>

#include "audio/CFFT.h"
#include "common/NullDrawSurface.h"
#include "telex/TelexReceiver.h"
#include "telex/enhanced/EnhancedTelexDecoder.h"

namespace measure {
namespace {
class Sinks : public ITelexCharSink, public ITelexStatusSink, public ITelexHost {
 public:
  void PutChar(unsigned char) override {}
  void SetStatus(int, const std::string&) override {}
  void TerminateReception() override {}
};

class Standard {
 public:
  Standard() : receiver(fft, {spectrum, scope}, {sinks, sinks, sinks}) {}
  CFFT fft;
  NullDrawSurface spectrum, scope;
  Sinks sinks;
  CTelexReceiver receiver;
};
}  // namespace

std::string DecodeStandardTelex(const std::vector<int>& samples) {
  auto standard = std::make_unique<Standard>();
  standard->receiver.StartTelex();
  for (int s : samples) standard->receiver.ProcessSample(s);
  return standard->receiver.tlxbuffer();
}

std::string DecodeEnhancedTelex(const std::vector<int>& samples) {
  Sinks sinks;
  CTelexText text(sinks);
  auto decoder = std::make_unique<CEnhancedTelexDecoder>(text, sinks);
  for (int s : samples) decoder->ProcessSample(s);
  decoder->Flush();
  return text.tlxbuffer;
}

std::string TelexPrinted(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n')
      out += "\r|";
    else
      out += c;
  }
  return out;
}

}  // namespace measure
