#pragma once
// One NAVTEX message as the assembler hands it on: its header identity, its
// text from "ZCZC" to "NNNN" (or to wherever it was cut off), and how it
// ended. The character error ratio is taken over exactly this text, so it
// can be worked out again from a stored message file.

#include <cstddef>
#include <string>
#include <string_view>

// What the NAVTEX decoders print for a character not received: "#" for one
// lost in both its copies (no valid group arrived), "*" for a valid group
// that stands for no character. Figures-case H also prints "#", but NAVTEX
// text has no use for it, so every "#" is counted as lost.
inline constexpr bool IsLostCharacter(char c) {
  return c == '#' || c == '*';
}

// Below this share of lost characters a message counts as received correctly.
inline constexpr double kCorrectRatioLimit = 0.04;

// "ZCZC B1B2B3B4": B1 the transmitter identity (A-Z), B2 the subject
// indicator (A-Z), B3B4 the serial number (00-99). A header that could not
// be read leaves the message unidentified.
struct NavtexIdentity {
  bool identified = false;
  char station = 0;
  char subject = 0;
  int serial = 0;

  friend bool operator==(const NavtexIdentity&, const NavtexIdentity&) = default;
};

enum class MessageEnd {
  kEndMark,       // "NNNN"
  kNextHeader,    // the next "ZCZC" arrived first
  kPause,         // the caller signalled a silence or phasing pause
  kReceptionEnd,  // the reception stopped
  kTooLong,       // cut at the assembler's length limit
};

struct NavtexMessage {
  NavtexIdentity id;
  std::string text;
  MessageEnd end = MessageEnd::kEndMark;
};

struct ErrorCount {
  std::size_t lost = 0;
  std::size_t total = 0;

  friend bool operator==(const ErrorCount&, const ErrorCount&) = default;
};

ErrorCount CountErrors(std::string_view text);
// Lost characters against all characters; 1 for an empty text, which holds
// nothing that was received correctly.
double ErrorRatio(const ErrorCount& count);
bool ReceivedCorrectly(const ErrorCount& count);

// "FA01", or "unidentified".
std::string IdentityText(const NavtexIdentity& id);
// The subject indicator's meaning, "" for a letter without one.
std::string_view SubjectName(char subject);
