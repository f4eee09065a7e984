// The fields of a timetable entry as the receiver reads them.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "sked/TimetableEntry.h"

using namespace timetable;

namespace {

struct TimeCase {
  const char* entry;
  bool valid;
  int hours;
  int minutes;
};

TEST(TimetableEntry, TimeIsValidOnlyAsTwoDigitsColonTwoDigitsWithinTheDay) {
  const TimeCase cases[] = {
      {"00:00", true, 0, 0},    {"23:59 X;1", true, 23, 59}, {"07:05 ROMA;8146.6 @I5", true, 7, 5},
      {"24:00 X", false, 0, 0}, {"12:60 X", false, 0, 0},    {"7:05 X", false, 0, 0},
      {"07:5 X", false, 0, 0},  {"07;05 X", false, 0, 0},    {" 7:05 X", false, 0, 0},
      {"", false, 0, 0},        {"07:0", false, 0, 0},       {"ab:cd", false, 0, 0},
      {"-1:05", false, 0, 0},
  };
  for (const TimeCase& c : cases) {
    const std::optional<TimeOfDay> time = EntryTime(c.entry);
    ASSERT_EQ(time.has_value(), c.valid) << c.entry;
    if (!c.valid) continue;
    EXPECT_EQ(time->hours, c.hours) << c.entry;
    EXPECT_EQ(time->minutes, c.minutes) << c.entry;
  }
}

TEST(TimetableEntry, HoursAndMinutesAreReadAsAtoiOfTheirTwoCharacters) {
  const TimeCase cases[] = {
      {"07:05 ROMA", true, 7, 5}, {"23:59", true, 23, 59},  {" 7: 5 X", true, 7, 5},
      {"-1:-2", true, -1, -2},    {"", true, 0, 0},         {"1", true, 1, 0},
      {"ab:cd", true, 0, 0},      {"123456", true, 12, 45},
  };
  for (const TimeCase& c : cases) {
    EXPECT_EQ(GetHH(c.entry), c.hours) << c.entry;
    EXPECT_EQ(GetMM(c.entry), c.minutes) << c.entry;
  }
}

TEST(TimetableEntry, FrequencyIsTheNumberAfterTheFirstSemicolon) {
  EXPECT_DOUBLE_EQ(GetFreq("07:05 ROMA;8146.6 @I5"), 8146.6);
  EXPECT_DOUBLE_EQ(GetFreq("11:30 QAD SURFACE ANALYSIS^NMC;8682.0 @I5"), 8682.0);
  EXPECT_DOUBLE_EQ(GetFreq("07:05 A;B;9000"), 0.0);
  // Without a ";" the whole entry is read, and its hours are the number.
  EXPECT_DOUBLE_EQ(GetFreq("07:05 ROMA"), 7.0);
  EXPECT_DOUBLE_EQ(GetFreq(""), 0.0);
}

TEST(TimetableEntry, StationIsAfterTheFirstCaretOrElseTheTextBeforeTheFirstSemicolon) {
  EXPECT_EQ(GetStn("11:30 QAD SURFACE ANALYSIS^NMC;8682.0 @I5"), "NMC");
  EXPECT_EQ(GetStn("07:05 ROMA;8146.6 @I5"), "07:05 ROMA");
  EXPECT_EQ(GetStn("07:05 A^B^C;1"), "B^C");
  EXPECT_EQ(GetStn("07:05 ROMA"), "07:05 ROMA");
  EXPECT_EQ(GetStn(""), "");
}

struct HertzCase {
  const char* entry;
  std::optional<long long> hertz;
};

TEST(TimetableEntry, HertzAreRoundedAndOnlyInTheReceiversRange) {
  const HertzCase cases[] = {
      {"07:05 ROMA;8146.6 @I5", 8146600},  {"07:05 X;2054.2", 2054200},
      {"07:05 X;128.4", 128400},           {"07:05 X; 4610", 4610000},
      {"07:05 X;4294966.999", 4294966999}, {"07:05 X;4294967", std::nullopt},
      {"07:05 X;1e30", std::nullopt},      {"07:05 X;-5", std::nullopt},
      {"07:05 X;0", std::nullopt},         {"07:05 X;0.0004", std::nullopt},
      {"07:05 X;", std::nullopt},          {"07:05 X;abc", std::nullopt},
      {"07:05 X 8146.6", std::nullopt},    {"", std::nullopt},
  };
  for (const HertzCase& c : cases) EXPECT_EQ(EntryHertz(c.entry), c.hertz) << c.entry;
}

}  // namespace
