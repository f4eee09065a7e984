#pragma once
// The schedule editor without its dialog: the station being browsed (its
// broadcasts in local time and its frequencies) and the reception schedule
// the user builds from them, kept sorted by entry text and written to
// "default.skd" in the working folder after every add and every read.
//
// An entry reads "HH:MM CODE DESCRIPTION^ID;FREQ" in local time, with
// " @I2" and " @I5" appended by the markers. Operations that can fail
// return the message for the user, or nothing when all went well.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/Settings.h"
#include "sked/CSkedRead.h"

namespace timetable {

inline constexpr int kEditorMaxEntries = 150;
inline constexpr const char* kEditorFull = " Sorry - maximum of 150 entries per schedule";
inline constexpr const char* kNoFileName = " No File name specified, not saved!";
inline constexpr const char* kInvalidFileName = " invalid characters in file name";

// The station selected last, kept in the receiver's settings store.
inline constexpr SettingKey kStatName{"StatName", "AMDERMA"};
inline constexpr SettingKey kStatId{"StatId", "AMD"};

// The regions of the station tree, for region codes "1" to "6".
inline constexpr std::array<const char*, 6> kRegionNames{
    "North Atlantic", "Europe", "South Atlantic", "Pacific East", "Pacific West", "Indian Ocean"};

enum class Marker { I288, I576 };

class ScheduleEditorModel {
 public:
  // `databaseFolder` holds the station database and `workingFolder` gets
  // "default.skd", both ending in "/"; `utcOffset` is the hours to add to
  // local time for UTC. "StatName" and "StatId" are read from `settings`.
  ScheduleEditorModel(const std::string& databaseFolder, std::string workingFolder, float utcOffset,
                      ISettings& settings);

  // Reads the station list and the list of all frequencies.
  void LoadDatabase();
  // Loads "default.skd" of the working folder, when there is one, without
  // writing it back: a restart goes on with the schedule it left.
  std::optional<std::string> LoadStartup();

  // --- browsing
  // Names of the stations of region `code` (1 to 6), in file order.
  std::vector<std::string> RegionStations(int code) const;
  // Every frequency of the database, in file order; index i is line i.
  std::vector<std::string> AllFrequencies() const;
  // A node of the station tree was selected: a station, a region or the
  // root. Only a station's name and identifier are stored as the last
  // station; any other node empties the broadcasts and keeps the rest.
  void SelectTreeItem(const std::string& text);
  // Line `index` of the all-frequencies list was chosen: shows its station.
  void SelectGlobalFrequency(int index);
  // Shows the station `id`: its broadcasts and frequencies. An empty `id`
  // changes nothing.
  void ShowStation(const std::string& id);
  void SelectFrequency(int index) { freqIndex_ = index; }

  const std::string& StationId() const { return statId_; }
  const std::string& StationName() const { return statName_; }
  // "HH:MM CODE DESCRIPTION", local time, sorted.
  const std::vector<std::string>& Broadcasts() const { return prodList_; }
  const std::vector<std::string>& Frequencies() const { return freqList_; }
  int FrequencyIndex() const { return freqIndex_; }
  // A UTC "HH:MM" in local time.
  std::string TimeChange(const std::string& utcTime) const;
  float UtcOffset() const { return utc_; }

  // --- the reception schedule
  // Adds broadcast `row` with the selected frequency, unless the schedule
  // is full or already holds that broadcast of that station.
  std::optional<std::string> AddBroadcast(int row);
  void Select(int row) { LowerIndex = row; }
  // Appends the marker to the selected entry unless it has it already.
  void Mark(Marker marker);
  void Delete();
  void Clear();
  // Replaces the schedule with the file at `path`; a file that cannot be
  // read leaves the schedule as it was.
  std::optional<std::string> Read(const std::string& path);
  // Saves the schedule to a path the user chose.
  std::optional<std::string> Save(const std::string& path) const;
  // Writes the schedule to "default.skd" in the working folder.
  std::optional<std::string> WriteDefault() const;

  const std::vector<std::string>& Entries() const { return skedList_; }
  const std::string& WorkingFolder() const { return workingFolder_; }
  std::string DefaultPath() const { return workingFolder_ + "default.skd"; }

  int LowerIndex = -1;  // the selected entry, -1 when none

 private:
  // Sorts `entries` into the schedule, at most the largest schedule.
  std::optional<std::string> TakeEntries(std::vector<std::string> entries);
  int InsertSorted(const std::string& entry);
  void ClampSelection();

  CSkedRead skfile_;
  std::string workingFolder_;
  float utc_;
  ISettings& settings_;
  std::string statId_;
  std::string statName_;
  std::string holdKey_;
  std::vector<std::string> prodList_;
  std::vector<std::string> freqList_;
  int freqIndex_ = -1;
  std::vector<std::string> skedList_;
};

}  // namespace timetable
