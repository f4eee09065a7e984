#include "telex/navtex/NavtexMessage.h"

#include <algorithm>
#include <array>
#include <utility>

ErrorCount CountErrors(std::string_view text) {
  return ErrorCount{
      static_cast<std::size_t>(std::count_if(text.begin(), text.end(), IsLostCharacter)),
      text.size()};
}

double ErrorRatio(const ErrorCount& count) {
  if (count.total == 0) return 1.0;
  return static_cast<double>(count.lost) / static_cast<double>(count.total);
}

bool ReceivedCorrectly(const ErrorCount& count) {
  return ErrorRatio(count) < kCorrectRatioLimit;
}

std::string IdentityText(const NavtexIdentity& id) {
  if (!id.identified) return "unidentified";
  return std::string{id.station, id.subject, static_cast<char>('0' + id.serial / 10),
                     static_cast<char>('0' + id.serial % 10)};
}

std::string_view SubjectName(char subject) {
  static constexpr std::array<std::pair<char, std::string_view>, 16> kNames{{
      {'A', "Navigational warnings"},
      {'B', "Meteorological warnings"},
      {'C', "Ice reports"},
      {'D', "Search and rescue, piracy"},
      {'E', "Meteorological forecasts"},
      {'F', "Pilot service messages"},
      {'G', "AIS messages"},
      {'H', "LORAN messages"},
      {'J', "Satellite navigation messages"},
      {'K', "Other electronic navigational aid messages"},
      {'L', "Further navigational warnings"},
      {'V', "Special services"},
      {'W', "Special services"},
      {'X', "Special services"},
      {'Y', "Special services"},
      {'Z', "No messages on hand"},
  }};
  for (const auto& [letter, name] : kNames)
    if (letter == subject) return name;
  return "";
}
