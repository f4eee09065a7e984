#include "radiosim/NmeaSentence.h"

#include <cstdio>

#include "radiosim/Escape.h"

namespace radiosim {
namespace {

bool UpperHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

std::string TwoDigits(unsigned value) {
  char digits[3];
  std::snprintf(digits, sizeof digits, "%02X", value & 0xFFu);
  return digits;
}

}  // namespace

unsigned NmeaChecksum(std::string_view body) {
  unsigned sum = 0;
  for (char c : body) sum ^= static_cast<unsigned char>(c);
  return sum;
}

std::optional<std::string> SentenceFault(std::string_view line) {
  if (line.ends_with("\r\n")) line.remove_suffix(2);
  if (line == "$") return std::nullopt;
  if (!line.starts_with('$')) return "no \"$\" at the start";
  const std::size_t star = line.rfind('*');
  if (star == std::string_view::npos) return "no \"*\" and checksum";
  const std::string_view given = line.substr(star + 1);
  if (given.size() != 2 || !UpperHexDigit(given[0]) || !UpperHexDigit(given[1])) {
    return "checksum \"" + Escape(given) + "\" is not two upper-case hexadecimal digits";
  }
  const std::string computed = TwoDigits(NmeaChecksum(line.substr(1, star - 1)));
  if (given != computed) return "sentence says " + std::string(given) + ", computed " + computed;
  return std::nullopt;
}

}  // namespace radiosim
