#pragma once
// The telex and NAVTEX engines together: the FSK demodulator, the bit layer
// both decoders share, the telex (Baudot) decoder, the NAVTEX (SITOR-B)
// decoder, the bit trace and the received text. Reception control owns one
// of these, starts it with StartTelex() or StartNavtex(), calls PLLTelex()
// on every tick while either runs, and calls Stop() when the reception ends;
// `tlxbuffer` holds the text to save.
//
// Starting a reception, reception control does its own part (the windows,
// the tick) and calls StartTelex() or StartNavtex() before it opens the
// audio; when the audio does not open, it ends the reception as usual.

#include <string>

#include "audio/CFFT.h"
#include "audio/CSoundIn.h"
#include "common/Drawing.h"
#include "telex/BitDecoder.h"
#include "telex/BitTrace.h"
#include "telex/FskDemodulator.h"
#include "telex/NavtexDecoder.h"
#include "telex/SampleDecoder.h"
#include "telex/TelexDecoder.h"
#include "telex/TelexSinks.h"
#include "telex/TelexText.h"

// Samples per NAVTEX bit (100 baud at 22,050 samples per second); the USB
// demodulator's sample clock runs 0.69 % fast.
inline constexpr double kNavtexBitLength = 220.5;
inline constexpr double kNavtexBitLengthDemodulator = 222.0;

struct TelexSurfaces {
  IDrawSurface& spectrum;  // the "Frequency" window
  IDrawSurface& scope;     // the "Tuning Scope" window
};

struct TelexSinks {
  ITelexCharSink& chars;     // the "Telex Window" text
  ITelexStatusSink& status;  // the "Telex Window" status bar
  ITelexHost& host;          // reception control
};

class CTelexReceiver : private IFskClient {
 public:
  CTelexReceiver(CFFT& fft, TelexSurfaces surfaces, TelexSinks sinks);

  // The engine's part of starting telex reception: the scope shows
  // "Initialising Communications", the decoders start afresh with "Invert"
  // checked, the status reads "SEEKING    ", the text is emptied.
  void StartTelex();
  // The same for NAVTEX; `demodulatorClock` is CSoundIn::IsDemodulator() of
  // the source, whose fast clock makes the bits 222 samples long.
  void StartNavtex(bool demodulatorClock);
  // The reception has ended: no mode is active any more.
  void Stop();

  // Decode with `decoder` instead of the standard telex or NAVTEX decoder
  // (null: the standard ones). The demodulator still runs for the
  // "Frequency" window and the scope's bit trace. Set before a start.
  void UseSampleDecoder(ITelexSampleDecoder* decoder) { sampleDecoder_ = decoder; }
  // A sample decoder prints what it still holds; called before the text is
  // saved.
  void FlushDecoder();

  // One tick: reads all audio that has arrived and decodes it.
  void PLLTelex(CSoundIn& sc);
  // One sample at 22,050 samples per second, for sources other than the ring.
  void ProcessSample(int s) {
    demodulator.ProcessSample(s);
    if (sampleDecoder_ != nullptr) sampleDecoder_->ProcessSample(s);
  }

  // The options of the "Telex Window"'s toolbar (telex only). A sample
  // decoder follows them too, so the check marks, which show the standard
  // decoder's flags, stay true.
  void OnUnshiftNow();
  void OnUnshiftOnSpace();
  void OnInvert();

  // Returns 0 when telex reception is not active, else decodes and returns 1.
  int Telex(unsigned char* block, int length);

  // What the first valid tone pair does to the decoders: all bit, framing
  // and NAVTEX state starts afresh (run by the demodulator).
  void DecoderReset();

  const std::string& tlxbuffer() const { return text.tlxbuffer; }

  bool IsReceivingTelex = false;
  bool IsReceivingNavtex = false;

  CTelexText text;
  CBitDecoder bits;
  CBitTrace trace;
  CFskDemodulator demodulator;
  CTelexDecoder telex;
  CNavtexDecoder navtex;

 private:
  void OnDecoderReset() override { DecoderReset(); }
  void OnBlock(unsigned char* block, int length) override;
  void StartDecoders();
  double BitLength() const;

  ITelexStatusSink& status_;
  ITelexHost& host_;
  double navtexBitLength_ = kNavtexBitLength;
  ITelexSampleDecoder* sampleDecoder_ = nullptr;
};
