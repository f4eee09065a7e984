#pragma once
// The text of one telex or NAVTEX reception: every printed byte is kept in
// `tlxbuffer` (saved by reception control when the reception ends) and shown
// live through the character sink.

#include <string>

#include "telex/TelexSinks.h"

class CTelexText {
 public:
  explicit CTelexText(ITelexCharSink& sink) : sink_(sink) {}

  void Print(unsigned char c) {
    tlxbuffer.push_back(static_cast<char>(c));
    sink_.PutChar(c);
  }
  // A reception starts with no text; the room reserved keeps a long reception
  // from growing the string a byte at a time.
  void Clear();

  std::string tlxbuffer;

 private:
  ITelexCharSink& sink_;
};
