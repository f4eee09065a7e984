#pragma once
// How the telex and NAVTEX engines reach the outside world. The receiver
// implements these with its "Telex Window" and reception control; the
// headless decoder and the tests implement them with plain recorders.

#include <string>

// The live text of the "Telex Window": each printed byte goes here, in order,
// at the insertion point, and the window is refreshed at once. The same byte
// is also appended to the engine's `tlxbuffer`.
class ITelexCharSink {
 public:
  virtual ~ITelexCharSink() = default;
  virtual void PutChar(unsigned char c) = 0;
};

// The "Telex Window"'s two-field status bar. Field 0 names the mode
// ("Telex Receiving.....", "Navtex Receiving....."); field 1 shows the
// estimated rate ("%3.1f Baud") or the NAVTEX frame state ("SEEKING    ",
// "LOCKED    ").
class ITelexStatusSink {
 public:
  virtual ~ITelexStatusSink() = default;
  virtual void SetStatus(int field, const std::string& text) = 0;
};

// What the engines need from reception control.
class ITelexHost {
 public:
  virtual ~ITelexHost() = default;
  // The capture is shutting down: end the reception (save the text, close
  // the audio, stop the tick). Called from inside PLLTelex, which returns at
  // once afterwards.
  virtual void TerminateReception() = 0;
};
