/*
 * Feeds audio to the demodulator one sample at a time and routes the blocks it hands back to the
 * telex or the NAVTEX decoder. Both decoders work on the same bit layer and trace, so one mode
 * runs at a time and a start resets that shared state. With a sample decoder set, blocks reach
 * only the trace.
 */
#include "telex/TelexReceiver.h"

#include "common/Text.h"

namespace {
constexpr double kTelexStartBitLength = 300;  // until the tones are found
constexpr double kTelexBitLength = 230;       // from the tone set-up on
constexpr unsigned int kTraceLevel = 100;
constexpr double kSamplesPerSecond = 22050;
}  // namespace

CTelexReceiver::CTelexReceiver(CFFT& fft, TelexSurfaces surfaces, TelexSinks sinks)
    : text(sinks.chars),
      trace(surfaces.scope),
      demodulator(fft, surfaces.spectrum, *this),
      telex(bits, trace, text),
      navtex(bits, trace, text, sinks.status, demodulator),
      status_(sinks.status),
      host_(sinks.host) {}

void CTelexReceiver::StartTelex() {
  status_.SetStatus(0, "Telex Receiving.....");
  // Set before StartDecoders(), which passes this flag to the bit layer as its polarity.
  telex.fTTYInvert = true;
  trace.DrawInitialising();
  StartDecoders();
  status_.SetStatus(1, "SEEKING    ");
  text.Clear();
  IsReceivingTelex = true;
  IsReceivingNavtex = false;
}

void CTelexReceiver::StartDecoders() {
  trace.scopecontrol = 0;
  trace.pixx = 0;
  demodulator.Start();
  bits.Reset(kTelexStartBitLength, telex.fTTYInvert);
  bits.telchar = 0;
  telex.ResetFraming();
}

void CTelexReceiver::StartNavtex(bool demodulatorClock) {
  navtexBitLength_ = demodulatorClock ? kNavtexBitLengthDemodulator : kNavtexBitLength;
  navtex.Start();
  trace.midpt = kTraceLevel;
  StartTelex();
  // StartTelex() has just set the telex bit length, mode flags and status, so the NAVTEX values
  // must come after it.
  bits.BaudCount = bits.MinCount = navtexBitLength_;
  IsReceivingNavtex = true;
  IsReceivingTelex = false;
  status_.SetStatus(0, "Navtex Receiving.....");
}

void CTelexReceiver::Stop() {
  IsReceivingTelex = false;
  IsReceivingNavtex = false;
}

double CTelexReceiver::BitLength() const {
  return IsReceivingNavtex ? navtexBitLength_ : kTelexBitLength;
}

void CTelexReceiver::DecoderReset() {
  bits.Reset(BitLength(), telex.fTTYInvert);
  telex.ResetFraming();
  trace.midpt = kTraceLevel;
  navtex.Reset();
  // A sample decoder keeps its own frame state and status.
  if (IsReceivingNavtex && sampleDecoder_ == nullptr) status_.SetStatus(1, "SEEKING    ");
}

void CTelexReceiver::PLLTelex(CSoundIn& sc) {
  for (;;) {
    // Checked before each sample: a true result ends the tick even with audio unread, and so does
    // termination below.
    if (sc.CheckBuffers()) {
      demodulator.bReady = true;
      return;
    }
    if (sc.bTerminate) {
      host_.TerminateReception();
      return;
    }
    if (!demodulator.bReady || !sc.HasUnread()) return;
    ProcessSample(sc.ReadSample());
  }
}

int CTelexReceiver::Telex(unsigned char* block, int length) {
  if (!IsReceivingTelex) return 0;
  telex.Telex(block, length);
  return 1;
}

void CTelexReceiver::OnUnshiftNow() {
  telex.OnUnshiftNow();
  if (sampleDecoder_ != nullptr) sampleDecoder_->OnUnshiftNow();
}

void CTelexReceiver::OnUnshiftOnSpace() {
  telex.OnUnshiftOnSpace();
  if (sampleDecoder_ != nullptr) sampleDecoder_->OnUnshiftOnSpace();
}

void CTelexReceiver::OnInvert() {
  telex.OnInvert();
  if (sampleDecoder_ != nullptr) sampleDecoder_->OnInvert();
}

void CTelexReceiver::FlushDecoder() {
  // Stop() clears both flags, so this must run before it, or the held text stays unprinted.
  if (sampleDecoder_ != nullptr && (IsReceivingTelex || IsReceivingNavtex)) sampleDecoder_->Flush();
}

void CTelexReceiver::OnBlock(unsigned char* block, int length) {
  if (sampleDecoder_ != nullptr) {
    // The sample decoder gets its audio in ProcessSample(); returning after the trace keeps the
    // standard decoders from printing the same signal a second time.
    for (int i = 0; i < length; ++i) trace.Step(block[i]);
    return;
  }
  if (IsReceivingNavtex) {
    navtex.Navtex(block, length);
  } else {
    Telex(block, length);
    // BaudCount is in samples per bit, so 441 shows as 50.0 Baud.
    status_.SetStatus(1, Format("%3.1f Baud", kSamplesPerSecond / bits.BaudCount));
  }
}
