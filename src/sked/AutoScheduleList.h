#pragma once
// The working list of the "AutoSchedule" dialog, without the dialog: the
// timetable entries in local time in the order they were added, the row
// last selected, and loading and saving them as timetable files. Every
// edit, and every load of "default.skd", is written to "DEFAULT.SKD" in the
// working folder; a file read with "&Read" is only shown until the next edit.
//
// Operations return a message for the user, or nothing when all went well.
// Whenever the list is rebuilt its selection is dropped, so that a second
// "Clear Entry" never removes a row the user did not pick.

#include <optional>
#include <string>
#include <vector>

namespace timetable {

class AutoScheduleList {
 public:
  // `folder` is the working folder, ending in "/"; `utcOffset` the hours to
  // add to local time for UTC, fixed when the dialog opens.
  AutoScheduleList(std::string folder, float utcOffset);

  // Empties the list and loads "default.skd" of the working folder.
  std::optional<std::string> Refresh();
  // Empties the list and loads `path`.
  std::optional<std::string> Read(const std::string& path);
  // Appends an entry unless the list is full.
  std::optional<std::string> Add(const std::string& entry);
  void Select(int row) { Index = row; }
  // Removes the selected entry (the last one when the selection lies
  // beyond it); nothing happens without a selection.
  std::optional<std::string> Clear();
  std::optional<std::string> ClearAll();
  // Saves the list to a path the user chose.
  std::optional<std::string> Save(const std::string& path) const;

  const std::vector<std::string>& Entries() const { return HoldSkedList; }
  float UtcOffset() const { return utc_offset; }

  int Index = -1;  // the row last selected, -1 when none

 private:
  std::optional<std::string> Load(const std::string& path);
  std::optional<std::string> SaveList() const;

  std::string folder_;
  float utc_offset;
  std::vector<std::string> HoldSkedList;
};

}  // namespace timetable
