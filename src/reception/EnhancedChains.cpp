#include "reception/EnhancedChains.h"

EnhancedChains::EnhancedChains(CSoundIn& sc, IFaxHost& host, IPixelSink& lineDecoder,
                               const CFaxDemodulator& timing, ISpectrumSink* spectrum,
                               CTelexReceiver& receiver, ITelexStatusSink& status)
    : fax(sc, host, lineDecoder, timing, spectrum),
      navtex(receiver.text, status),
      telex(receiver.text, status) {}

ITelexSampleDecoder& EnhancedChains::StartNavtex(bool demodulatorClock) {
  navtex.Reset(demodulatorClock ? kNavtexBitLengthDemodulator : kNavtexBitLength);
  return navtexSamples_;
}

ITelexSampleDecoder& EnhancedChains::StartTelex(const CTelexDecoder& standard,
                                                const TelexRateAndShift& known) {
  telex.Reset(known);
  if (telex.invert() != standard.fTTYInvert) telex.OnInvert();
  if (telex.unshiftOnSpace() != standard.fShiftOnSpace) telex.OnUnshiftOnSpace();
  return telex;
}
