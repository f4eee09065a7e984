#pragma once
// Which messages the navigator wants printed: the transmitter identities and
// the subjects accepted (all of both unless chosen otherwise). Some messages
// are never held back: the subjects a ship must always see (A navigational
// warnings, B meteorological warnings, D search and rescue and piracy, L
// further navigational warnings), serial number 00 (kept for messages that
// must always be printed), and messages whose header could not be read,
// which cannot be checked against any choice.

#include <string>
#include <string_view>

#include "telex/navtex/NavtexMessage.h"

inline constexpr std::string_view kAllLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
inline constexpr std::string_view kMandatorySubjects = "ABDL";

class NavtexSelection {
 public:
  // The letters accepted, in any order and case; anything but A-Z is
  // ignored. The mandatory subjects are added whatever the text says.
  void SetStations(std::string_view letters);
  void SetSubjects(std::string_view letters);
  // The accepted letters in alphabetical order, as the settings keep them.
  const std::string& Stations() const { return stations_; }
  const std::string& Subjects() const { return subjects_; }

  bool Accepts(const NavtexIdentity& id) const;

 private:
  std::string stations_{kAllLetters};
  std::string subjects_{kAllLetters};
};
