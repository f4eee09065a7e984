#pragma once
// The folders of the schedule editor. The station database is the user's
// copy in HOME/nimbusrx/, the same the receiver reads. "default.skd" and the
// file dialogs use the receiver's working folder, because that is where its
// AutoSchedule dialog looks for "default.skd".

#include <string>
#include <string_view>

namespace timetable {

struct EditorFolders {
  std::string database;  // ends in "/"
  std::string working;   // ends in "/"
};

// `defaultDirectory` is the receiver's setting "DefaultDirectory" as stored:
// empty or "NOWD" when the receiver never chose one.
EditorFolders ChooseEditorFolders(std::string_view home, std::string_view defaultDirectory);

// The UTC offset as the offset box shows it: hours to add to UTC for local
// time (east of Greenwich positive), with the fraction where the zone has
// one: "10", "-4", "5.5", "5.75", "-3.5".
std::string OffsetBoxText(float utcOffset);

}  // namespace timetable
