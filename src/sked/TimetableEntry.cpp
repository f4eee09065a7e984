#include "sked/TimetableEntry.h"

#include <cmath>
#include <cstddef>

#include "common/DecimalText.h"

namespace timetable {

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// atoi of at most two characters from `at`: leading blanks, a sign, digits.
int TwoCharacterNumber(std::string_view entry, std::size_t at) {
  const std::string_view text = entry.substr(at < entry.size() ? at : entry.size(), 2);
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  const bool negative = i < text.size() && text[i] == '-';
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  int value = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) value = value * 10 + (text[i] - '0');
  return negative ? -value : value;
}

// The text after the first `mark`, or the whole entry without one.
std::string_view After(std::string_view entry, char mark) {
  const std::size_t at = entry.find(mark);
  return at == std::string_view::npos ? entry : entry.substr(at + 1);
}

}  // namespace

std::optional<TimeOfDay> EntryTime(std::string_view entry) {
  if (entry.size() < 5 || entry[2] != ':') return std::nullopt;
  for (const std::size_t i : {0, 1, 3, 4}) {
    if (!IsDigit(entry[i])) return std::nullopt;
  }
  const TimeOfDay time{(entry[0] - '0') * 10 + (entry[1] - '0'),
                       (entry[3] - '0') * 10 + (entry[4] - '0')};
  if (time.hours > 23 || time.minutes > 59) return std::nullopt;
  return time;
}

int GetHH(std::string_view entry) {
  return TwoCharacterNumber(entry, 0);
}

int GetMM(std::string_view entry) {
  return TwoCharacterNumber(entry, 3);
}

double GetFreq(std::string_view entry) {
  return LeadingNumber(After(entry, ';'));
}

std::string GetStn(std::string_view entry) {
  const std::string_view station = After(entry, '^');
  return std::string(station.substr(0, station.find(';')));
}

std::optional<long long> EntryHertz(std::string_view entry) {
  if (entry.find(';') == std::string_view::npos) return std::nullopt;
  // Every receiver takes the frequency as an unsigned 32-bit count of hertz.
  constexpr double kBelowKilohertz = 4294967.0;
  const double kilohertz = GetFreq(entry);
  if (!(kilohertz > 0.0 && kilohertz < kBelowKilohertz)) return std::nullopt;
  const long long hertz = std::llround(kilohertz * 1000.0);
  // A few millihertz round to nothing: nothing to tune either.
  if (hertz < 1) return std::nullopt;
  return hertz;
}

}  // namespace timetable
