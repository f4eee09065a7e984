#pragma once
// A telex or NAVTEX decoder that works on the audio itself rather than on
// the FSK demodulator's discriminator bytes: the weak-signal decoders. It
// prints through the same text and status as the standard ones.

class ITelexSampleDecoder {
 public:
  virtual ~ITelexSampleDecoder() = default;
  // One sample at 22,050 samples per second, signed 16-bit range.
  virtual void ProcessSample(int sample) = 0;
  // The input has ended: print whatever is still held back for a decision.
  virtual void Flush() = 0;
  // The "Telex Window"'s toolbar options; a NAVTEX decoder has none.
  virtual void OnInvert() {}
  virtual void OnUnshiftOnSpace() {}
  virtual void OnUnshiftNow() {}
};
