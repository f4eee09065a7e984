#pragma once
// A timetable entry: one line of text, "HH:MM" then the rest unchanged, e.g.
//   "07:05 ROMA;8146.6 @I5"                      (made in the receiver)
//   "11:30 QAD SURFACE ANALYSIS^NMC;8682.0 @I5"  (made in the schedule editor)
// The time is local inside the programs and UTC in timetable files. The
// frequency is the number after the first ";" in kilohertz, the station
// identifier the text after the first "^" up to the next ";", and the
// markers "@I2", "@I5", "@S6", "@S2", "@S1", "@S9" may stand anywhere.

#include <optional>
#include <string>
#include <string_view>

namespace timetable {

struct TimeOfDay {
  int hours = 0;    // 0..23
  int minutes = 0;  // 0..59
};

// The time at the start of `entry` when its first five characters are a
// valid "HH:MM" (two digits, a colon, two digits, 00:00 to 23:59).
std::optional<TimeOfDay> EntryTime(std::string_view entry);

// The entry's fields as the receiver has always read them: hours and
// minutes by atoi of characters 1-2 and 4-5, the frequency by atof of the
// text after the first ";" (the whole entry without one), the station after
// the first "^" (the whole entry without one) cut before its first ";".
// Each gives 0 or "" for an empty entry.
int GetHH(std::string_view entry);
int GetMM(std::string_view entry);
double GetFreq(std::string_view entry);
std::string GetStn(std::string_view entry);

// The frequency to tune for the entry in whole hertz (kilohertz rounded,
// read without regard to the locale), or nothing when the entry has no ";"
// or its frequency is not above 0 and below 4,294,967 kHz.
std::optional<long long> EntryHertz(std::string_view entry);

}  // namespace timetable
