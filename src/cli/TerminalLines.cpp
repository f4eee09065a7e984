#include "cli/TerminalLines.h"

namespace {

constexpr unsigned char kCarriageReturn = 13;
constexpr unsigned char kLineFeed = 10;
constexpr unsigned char kTelexLineFeed = '|';

}  // namespace

// A carriage return is held until the next byte shows whether a line feed
// follows; several in a row (telex often sends two) still make one break.
void TerminalLines::Put(unsigned char c) {
  if (c == kCarriageReturn) {
    returnHeld_ = true;
    return;
  }
  const bool lineFeed = c == kLineFeed || c == kTelexLineFeed;
  if (returnHeld_ || lineFeed) Write('\n');
  returnHeld_ = false;
  if (!lineFeed) Write(c);
}

void TerminalLines::Finish() {
  if (lineOpen_) Write('\n');
  returnHeld_ = false;
}

void TerminalLines::Write(int c) {
  std::fputc(c, out_);
  lineOpen_ = c != '\n';
}
