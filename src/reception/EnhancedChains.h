#pragma once
// The weak-signal demodulators behind the "Demodulator" choice. They read
// the same sample ring and hand on the same pixels and characters as the
// standard ones, so the line decoder, the texts, the windows and the files
// after them are shared by both chains.

#include "audio/CSoundIn.h"
#include "fax/CFaxDemodulator.h"
#include "fax/enhanced/CEnhancedFaxDemodulator.h"
#include "telex/SampleDecoder.h"
#include "telex/TelexReceiver.h"
#include "telex/enhanced/EnhancedNavtexDecoder.h"
#include "telex/enhanced/EnhancedTelexDecoder.h"

class EnhancedChains {
 public:
  EnhancedChains(CSoundIn& sc, IFaxHost& host, IPixelSink& lineDecoder,
                 const CFaxDemodulator& timing, ISpectrumSink* spectrum, CTelexReceiver& receiver,
                 ITelexStatusSink& status);

  // After the telex receiver's own start (which empties the text and shows
  // "SEEKING    "): the decoder that takes its place for this reception.
  ITelexSampleDecoder& StartNavtex(bool demodulatorClock);
  // The same for telex; it takes over the standard decoder's options, and
  // the rate and shift given beforehand (0: found from the signal).
  ITelexSampleDecoder& StartTelex(const CTelexDecoder& standard, const TelexRateAndShift& known);

  CEnhancedFaxDemodulator fax;
  CEnhancedNavtexDecoder navtex;
  CEnhancedTelexDecoder telex;

 private:
  template <class Decoder>
  class SampleDecoder : public ITelexSampleDecoder {
   public:
    explicit SampleDecoder(Decoder& decoder) : decoder_(decoder) {}
    void ProcessSample(int sample) override { decoder_.ProcessSample(sample); }
    void Flush() override { decoder_.Flush(); }

   private:
    Decoder& decoder_;
  };
  SampleDecoder<CEnhancedNavtexDecoder> navtexSamples_{navtex};
};
