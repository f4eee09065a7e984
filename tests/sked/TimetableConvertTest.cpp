// Entry times between local time and UTC, and the offset between them.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <string>

#include "sked/TimetableEntry.h"
#include "sked/TimetableFile.h"
#include "support/ZoneScope.h"

using namespace timetable;

namespace {

struct ConvertCase {
  float offset;
  const char* local;
  const char* utc;
};

// Each row holds in both directions.
const ConvertCase kConversions[] = {
    {-10.0f, "09:15 X;8000.0 @I5", "23:15 X;8000.0 @I5"},
    {-9.5f, "00:10 A", "14:40 A"},
    {4.0f, "22:00 B;1", "02:00 B;1"},
    {0.0f, "12:34 C", "12:34 C"},
    {4.0f, "23:30 wraps forward", "03:30 wraps forward"},
    {-10.0f, "00:00 wraps back", "14:00 wraps back"},
    {-9.5f, "23:45", "14:15"},
    {3.5f, "22:45 minutes carry an hour", "02:15 minutes carry an hour"},
    {3.5f, "20:40 minutes borrow an hour", "00:10 minutes borrow an hour"},
    {-5.5f, "05:20 Kolkata", "23:50 Kolkata"},
    {-5.75f, "00:00 Kathmandu", "18:15 Kathmandu"},
    {2.5f, "23:59", "02:29"},
};

TEST(TimetableConvert, EntriesMoveBetweenLocalTimeAndUtc) {
  for (const ConvertCase& c : kConversions) {
    EXPECT_EQ(ConvertToUTC(c.local, c.offset), c.utc) << c.local << " at " << c.offset;
    EXPECT_EQ(ConvertFromUTC(c.utc, c.offset), c.local) << c.utc << " at " << c.offset;
  }
}

TEST(TimetableConvert, EveryMinuteComesBackAtEveryQuarterHourOffset) {
  for (int quarters = -12 * 4; quarters <= 14 * 4; ++quarters) {
    const float offset = static_cast<float>(quarters) / 4.0f;
    for (int minute = 0; minute < 24 * 60; ++minute) {
      char entry[32];
      std::snprintf(entry, sizeof entry, "%02d:%02d X;1", minute / 60, minute % 60);
      const std::string utc = ConvertToUTC(entry, offset);
      ASSERT_TRUE(EntryTime(utc).has_value()) << entry << " at " << offset;
      ASSERT_EQ(ConvertFromUTC(utc, offset), entry) << "at " << offset;
    }
  }
}

TEST(TimetableConvert, EntryWithoutValidTimeIsLeftAsItIs) {
  const char* entries[] = {"",      "9:15 X",       "24:00 X",    "12:60 X",
                           "ab:cd", "12-30 X;8000", "ROMA;8146.6"};
  for (const char* entry : entries) {
    EXPECT_EQ(ConvertToUTC(entry, -10.0f), entry);
    EXPECT_EQ(ConvertFromUTC(entry, 4.0f), entry);
  }
}

TEST(TimetableConvert, OffsetThatIsNoNumberLeavesTheEntryAndAnyOtherGivesAValidTime) {
  const float none[] = {std::numeric_limits<float>::quiet_NaN(),
                        std::numeric_limits<float>::infinity(),
                        -std::numeric_limits<float>::infinity()};
  for (const float offset : none) EXPECT_EQ(ConvertToUTC("09:15 X", offset), "09:15 X");
  const float odd[] = {1e30f, -1e30f, 25.25f, -47.75f, 0.001f, 1e-30f};
  for (const float offset : odd) {
    EXPECT_TRUE(EntryTime(ConvertToUTC("23:59 X", offset))) << offset;
    EXPECT_TRUE(EntryTime(ConvertFromUTC("00:00 X", offset))) << offset;
  }
  // Whole days make no difference.
  EXPECT_EQ(ConvertToUTC("22:00 X", 28.0f), ConvertToUTC("22:00 X", 4.0f));
}

struct ZoneCase {
  const char* zone;
  std::time_t when;
  float hours;
};

constexpr std::time_t kJuly2024 = 1719792000;          // 2024-07-01 00:00 UTC
constexpr std::time_t kJanuary2024 = 1705320000;       // 2024-01-15 12:00 UTC
constexpr std::time_t kBerlinSummer2024 = 1711846800;  // 2024-03-31 01:00 UTC, clocks go forward

TEST(TimetableConvert, UtcOffsetIsUtcMinusLocalInHoursWithDaylightSaving) {
  const ZoneCase cases[] = {
      {"UTC", kJuly2024, 0.0f},
      {"Australia/Sydney", kJuly2024, -10.0f},
      {"Australia/Sydney", kJanuary2024, -11.0f},
      {"Australia/Adelaide", kJuly2024, -9.5f},
      {"Australia/Adelaide", kJanuary2024, -10.5f},
      {"America/New_York", kJuly2024, 4.0f},
      {"America/New_York", kJanuary2024, 5.0f},
      {"Asia/Kolkata", kJuly2024, -5.5f},
      {"America/St_Johns", kJanuary2024, 3.5f},
      {"America/St_Johns", kJuly2024, 2.5f},
      {"Europe/Berlin", kBerlinSummer2024 - 1, -1.0f},
      {"Europe/Berlin", kBerlinSummer2024, -2.0f},
  };
  for (const ZoneCase& c : cases) {
    const ZoneScope zone(c.zone);
    EXPECT_EQ(UtcOffsetHours(c.when), c.hours) << c.zone << " at " << c.when;
  }
}

}  // namespace
