#pragma once
// A schedule editor on a small station database written by the test, with
// its working folder and settings store, in a time zone the test chooses.

#include <ctime>
#include <memory>
#include <string>

#include "common/MemorySettings.h"
#include "sked/ScheduleEditorModel.h"
#include "sked/TimetableFile.h"
#include "support/TempFolder.h"
#include "support/ZoneScope.h"

// A zone name as a test name: "Asia/Kolkata" -> "Asia_Kolkata".
inline std::string ZoneTestName(std::string zone) {
  for (char& ch : zone)
    if (ch == '/') ch = '_';
  return zone;
}

// ABC and AXI air the same product at the same time; ABC's "18040" stands
// in "freq.txt" before AMD's "8040"; ZZZ belongs to no region.
inline constexpr const char* kStations =
    "AMDERMA,1,AMD\r\nBRISBANE,5,ABC\r\nCANBERRA,5,AXI\r\nNOWHERE,0,ZZZ\n";
inline constexpr const char* kFrequencies =
    "ABC,18040\nAMD,8040\nABC,8146.6\nAXI,18040\r\nZZZ,4000\n";
inline constexpr const char* kSchedule =
    "ABC,23:15,QAD,SURFACE ANALYSIS\r\n"
    "ABC,00:30,PBA,WAVES, SWELL\n"
    "AXI,23:15,QAD,SURFACE ANALYSIS\n"
    "AMD,12:00,SKD,SCHEDULE\n";

class EditorFixture {
 public:
  EditorFixture() {
    database.Write("stations.txt", kStations);
    database.Write("freq.txt", kFrequencies);
    database.Write("schedule.txt", kSchedule);
  }

  // A new editor, as the program makes it at start, on the current zone.
  timetable::ScheduleEditorModel& Start() {
    model = std::make_unique<timetable::ScheduleEditorModel>(
        database.Prefix(), working.Prefix(), timetable::UtcOffsetHours(std::time(nullptr)),
        settings);
    model->LoadDatabase();
    return *model;
  }

  // The row of the shown broadcasts holding `text`, -1 when none does.
  int RowOf(const std::string& text) const {
    const auto& rows = model->Broadcasts();
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (rows[i].find(text) != std::string::npos) return static_cast<int>(i);
    return -1;
  }

  std::string DefaultSkd() const { return working.Read("default.skd"); }
  bool HasDefaultSkd() const { return std::filesystem::exists(working / "default.skd"); }

  TempFolder database;
  TempFolder working;
  MemorySettings settings;
  std::unique_ptr<timetable::ScheduleEditorModel> model;
};
