#include "reception/EnhancedChains.h"

EnhancedChains::EnhancedChains(CSoundIn& sc, IFaxHost& host, IPixelSink& lineDecoder,
                               const CFaxDemodulator& timing, ISpectrumSink* spectrum,
                               CTelexReceiver& telex, ITelexStatusSink& status)
    : fax(sc, host, lineDecoder, timing, spectrum), navtex(telex.text, status) {}

ITelexSampleDecoder& EnhancedChains::StartNavtex(bool demodulatorClock) {
  navtex.Reset(demodulatorClock ? kNavtexBitLengthDemodulator : kNavtexBitLength);
  return navtexSamples_;
}
