#pragma once
// How the "Telex Window" shows the bytes it receives. The saved text keeps
// every byte as it came; the window shows them readably: a carriage return
// starts a new line and a line feed right after one adds nothing (a line
// feed on its own starts a line too), the other control bytes (the bell,
// 11 ...) appear as their control pictures (U+2400 + code, U+2421 for
// delete), and bytes from 128 up (251, 253, 254 ...) as their ISO-8859-1
// characters.

#include <wx/string.h>

class TelexWindowText {
 public:
  // What the window shows for the next byte; empty for a line feed that
  // follows a carriage return.
  wxString Show(unsigned char c);
  // A new reception: the byte before is forgotten.
  void Restart() { afterCarriageReturn_ = false; }

 private:
  bool afterCarriageReturn_ = false;
};
