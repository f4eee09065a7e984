#pragma once
// What the "Add Entry" dialog checks and builds, without the dialog: the
// texts as typed in, the messages for what is wrong with them, and the new
// timetable entry ("07:05 ROMA;8146.6 @I5"). Also the receiver's limit on
// the number of entries it runs.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace timetable {

// The texts of the dialog's boxes and its "IOC 288 ?" check box.
struct AddEntryFields {
  std::string sm_hh;
  std::string sm_mm;
  std::string m_description;
  std::string m_frequency;
  bool m_ioc = false;
};

inline constexpr const char* kInvalidMinutes = "Invalid Value for Minutes";
inline constexpr const char* kInvalidHours = "Invalid Value for Hours";
inline constexpr const char* kInvalidFrequency = "Invalid Value for Frequency - Must be a number";
inline constexpr const char* kFrequencyOutOfRange =
    "Invalid Value for Frequency - Must be above 0 and below 4294967 kHz";
inline constexpr const char* kInvalidDescription =
    "Invalid Description - Must not contain \";\", \"^\" or a line break";

// The messages for every check the fields fail, in the order they are
// shown (minutes, hours, frequency, description); none when the entry may
// be added. Hours and minutes are a sign and digits, or empty for 0.
std::vector<std::string> AddEntryProblems(const AddEntryFields& fields);

// The entry the fields make: "HH:MM " (two digits each), the description,
// ";", the frequency as typed, then " @I2" with IOC 288, else " @I5". Only
// for fields without problems.
std::string BuildEntry(const AddEntryFields& fields);

// The receiver runs at most this many entries of a timetable.
inline constexpr std::size_t kTimerListSize = 200;

// The message refusing an addition to a list of `entries` entries, or
// nothing when there is room.
std::optional<std::string> AddRefusal(std::size_t entries);
// The message telling that only the first kTimerListSize of `entries`
// entries will be run, or nothing when all will.
std::optional<std::string> RunnerCutMessage(std::size_t entries);

}  // namespace timetable
