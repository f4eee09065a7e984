#include "sked/AddEntry.h"

#include <cstdio>
#include <string_view>

#include "sked/TimetableEntry.h"

namespace timetable {

namespace {

// An optional sign then digits only, the empty text counting as 0; the
// value saturates far beyond any valid hour or minute.
std::optional<long> NumberText(std::string_view text) {
  std::size_t at = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) at = 1;
  long value = 0;
  for (; at < text.size(); ++at) {
    if (text[at] < '0' || text[at] > '9') return std::nullopt;
    if (value < 1000000) value = value * 10 + (text[at] - '0');
  }
  return negative ? -value : value;
}

bool InRange(std::string_view text, long highest) {
  const std::optional<long> value = NumberText(text);
  return value && *value >= 0 && *value <= highest;
}

bool IsFrequencyNumber(std::string frequency) {
  const std::size_t point = frequency.find('.');
  if (point != std::string::npos) frequency[point] = '0';
  return NumberText(frequency).has_value();
}

}  // namespace

std::vector<std::string> AddEntryProblems(const AddEntryFields& fields) {
  std::vector<std::string> problems;
  if (!InRange(fields.sm_mm, 59)) problems.emplace_back(kInvalidMinutes);
  if (!InRange(fields.sm_hh, 23)) problems.emplace_back(kInvalidHours);
  if (!IsFrequencyNumber(fields.m_frequency)) {
    problems.emplace_back(kInvalidFrequency);
  } else if (!EntryHertz(";" + fields.m_frequency)) {
    problems.emplace_back(kFrequencyOutOfRange);
  }
  if (fields.m_description.find_first_of(";^\r\n") != std::string::npos) {
    problems.emplace_back(kInvalidDescription);
  }
  return problems;
}

std::string BuildEntry(const AddEntryFields& fields) {
  const unsigned hours = static_cast<unsigned>(NumberText(fields.sm_hh).value_or(0));
  const unsigned minutes = static_cast<unsigned>(NumberText(fields.sm_mm).value_or(0));
  char time[32];
  std::snprintf(time, sizeof time, "%2.2u:%2.2u ", hours % 100, minutes % 100);
  return time + fields.m_description + ";" + fields.m_frequency + (fields.m_ioc ? " @I2" : " @I5");
}

std::optional<std::string> AddRefusal(std::size_t entries) {
  if (entries < kTimerListSize) return std::nullopt;
  return "The timetable already holds " + std::to_string(kTimerListSize) +
         " entries, the most the receiver can run: entry not added";
}

std::optional<std::string> RunnerCutMessage(std::size_t entries) {
  if (entries <= kTimerListSize) return std::nullopt;
  return "The timetable holds " + std::to_string(entries) + " entries: only the first " +
         std::to_string(kTimerListSize) + " will be run";
}

}  // namespace timetable
