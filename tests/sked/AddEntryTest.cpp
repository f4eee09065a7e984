// The checks and the entry of the "Add Entry" dialog, and the limit of the
// receiver's timetable.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sked/AddEntry.h"
#include "sked/TimetableEntry.h"

using namespace timetable;
using Messages = std::vector<std::string>;

namespace {

AddEntryFields Fields(const char* hh, const char* mm, std::string description,
                      const char* frequency, bool ioc = false) {
  return AddEntryFields{hh, mm, std::move(description), frequency, ioc};
}

struct BuildCase {
  AddEntryFields fields;
  const char* entry;
};

TEST(AddEntry, EntryIsTimeDescriptionFrequencyAndIndexMarker) {
  const BuildCase cases[] = {
      {Fields("7", "5", "ROMA", "8146.6"), "07:05 ROMA;8146.6 @I5"},
      {Fields("7", "5", "ROMA", "8146.6", true), "07:05 ROMA;8146.6 @I2"},
      {Fields("23", "59", "", "4610"), "23:59 ;4610 @I5"},
      {Fields("", "", "MIDNIGHT CHART", ".5"), "00:00 MIDNIGHT CHART;.5 @I5"},
      {Fields("+7", "-0", "X", "+8146.6"), "07:00 X;+8146.6 @I5"},
      {Fields("007", "05", "X", "1"), "07:05 X;1 @I5"},
  };
  for (const BuildCase& c : cases) {
    EXPECT_EQ(AddEntryProblems(c.fields), Messages{}) << c.entry;
    const std::string entry = BuildEntry(c.fields);
    EXPECT_EQ(entry, c.entry);
    EXPECT_TRUE(EntryTime(entry).has_value()) << entry;
  }
  EXPECT_EQ(EntryHertz(BuildEntry(Fields("7", "5", "ROMA", "8146.6"))), 8146600);
}

struct CheckCase {
  AddEntryFields fields;
  Messages messages;
};

TEST(AddEntry, EachFailedCheckGivesItsMessageInOrder) {
  const std::string minutes = kInvalidMinutes, hours = kInvalidHours;
  const std::string number = kInvalidFrequency, range = kFrequencyOutOfRange;
  const std::string description = kInvalidDescription;
  const CheckCase cases[] = {
      {Fields("7", "60", "ROMA", "8146.6"), {minutes}},
      {Fields("7", "-1", "ROMA", "8146.6"), {minutes}},
      {Fields("7", "5a", "ROMA", "8146.6"), {minutes}},
      {Fields("7", " 5", "ROMA", "8146.6"), {minutes}},
      {Fields("7", "99999999999999999999", "ROMA", "8146.6"), {minutes}},
      {Fields("24", "5", "ROMA", "8146.6"), {hours}},
      {Fields("seven", "5", "ROMA", "8146.6"), {hours}},
      {Fields("7", "5", "ROMA", "8,146"), {number}},
      {Fields("7", "5", "ROMA", "8146.6.1"), {number}},
      {Fields("7", "5", "ROMA", "8146.6 kHz"), {number}},
      {Fields("7", "5", "ROMA", "-5"), {range}},
      {Fields("7", "5", "ROMA", "0"), {range}},
      {Fields("7", "5", "ROMA", ""), {range}},
      {Fields("7", "5", "ROMA", "."), {range}},
      {Fields("7", "5", "ROMA", "4294967"), {range}},
      {Fields("7", "5", "ROMA", "4294966.9"), {}},
      {Fields("7", "5", "ROMA;8146.6", "4610"), {description}},
      {Fields("7", "5", "ROMA^RM", "4610"), {description}},
      {Fields("7", "5", "ROMA\nNEXT", "4610"), {description}},
      {Fields("7", "5", "ROMA\r", "4610"), {description}},
      {Fields("7", "5", std::string(300, ';'), "4610"), {description}},
      {Fields("7", "5", "SURFACE @S6", "4610"), {}},
      {Fields("x", "x", ";", "x"), {minutes, hours, number, description}},
      {Fields("99", "99", "^", "-1"), {minutes, hours, range, description}},
  };
  for (const CheckCase& c : cases) {
    EXPECT_EQ(AddEntryProblems(c.fields), c.messages)
        << c.fields.sm_hh << " / " << c.fields.sm_mm << " / " << c.fields.m_description << " / "
        << c.fields.m_frequency;
  }
}

TEST(AddEntry, ReceiverRunsTwoHundredEntries) {
  EXPECT_FALSE(AddRefusal(0));
  EXPECT_FALSE(AddRefusal(kTimerListSize - 1));
  ASSERT_TRUE(AddRefusal(kTimerListSize));
  EXPECT_NE(AddRefusal(kTimerListSize)->find("200"), std::string::npos);
  EXPECT_TRUE(AddRefusal(kTimerListSize + 50));

  EXPECT_FALSE(RunnerCutMessage(0));
  EXPECT_FALSE(RunnerCutMessage(kTimerListSize));
  ASSERT_TRUE(RunnerCutMessage(kTimerListSize + 1));
  EXPECT_NE(RunnerCutMessage(kTimerListSize + 1)->find("201"), std::string::npos);
}

}  // namespace
