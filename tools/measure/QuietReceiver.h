#pragma once
// The telex engines as the measurements run them: nothing drawn, nothing
// shown, the text kept in `tlxbuffer` only.

#include <string>

#include "audio/CFFT.h"
#include "common/NullDrawSurface.h"
#include "telex/TelexReceiver.h"
#include "telex/TelexSinks.h"

namespace measure {

class QuietSinks : public ITelexCharSink, public ITelexStatusSink, public ITelexHost {
 public:
  void PutChar(unsigned char) override {}
  void SetStatus(int, const std::string&) override {}
  void TerminateReception() override {}
};

// The standard chain; large, so make it on the heap.
class QuietReceiver {
 public:
  QuietReceiver() : receiver(fft, {spectrum, scope}, {sinks, sinks, sinks}) {}
  CFFT fft;
  NullDrawSurface spectrum, scope;
  QuietSinks sinks;
  CTelexReceiver receiver;
};

}  // namespace measure
