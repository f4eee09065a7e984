#pragma once
// Received telex and NAVTEX text as lines for a terminal or a pipe.
//
// The decoders hand on what a teleprinter prints: a carriage return before
// each new line, then a line feed (NAVTEX's as byte 10, telex's as the "|"
// the text window and the text file show). Written out as they come, every
// line on a terminal would overwrite the one before, and "|" would stand
// where the line breaks. Here a carriage return and the line feed after it
// make one line break; a carriage return with no line feed after it starts
// a new line as well, since overprinting would hide the line before; a line
// feed on its own is a line break. Every other byte, a lost character's
// mark among them, passes unchanged.

#include <cstdio>

class TerminalLines {
 public:
  explicit TerminalLines(std::FILE* out) : out_(out) {}

  void Put(unsigned char c);
  // The text has ended: a line left open is ended, so that what follows on
  // the terminal starts on a line of its own.
  void Finish();

 private:
  void Write(int c);

  std::FILE* out_;
  bool returnHeld_ = false;
  bool lineOpen_ = false;
};
