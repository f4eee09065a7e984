#pragma once
// Timetable files (".skd"), shared with the schedule editor: plain 8-bit
// text, one entry per line, every line ending in CR LF. In a file an
// entry's "HH:MM" is UTC; inside the programs it is local time, so entries
// are converted on the way in and on the way out. An entry that does not
// start with a valid "HH:MM" is kept and written back exactly as it is.

#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/FileWrite.h"

namespace timetable {

// Hours to add to local time to get UTC at the moment `now` (positive west
// of Greenwich), daylight saving in force included: -10.0 in Sydney's
// winter, 4.0 in New York's summer. Follows the zone the process last set
// with tzset().
float UtcOffsetHours(std::time_t now);

// The entry with its leading time moved by `offset` hours (minutes first,
// truncated toward zero, then hours, wrapped within the day; the date is not
// kept). An entry without a valid "HH:MM" at its start, or an offset that is
// not a finite number, gives the entry unchanged.
std::string ConvertToUTC(std::string_view entry, float offset);
std::string ConvertFromUTC(std::string_view entry, float offset);

// The entries of a timetable file's bytes, in file order, converted from
// UTC with `offset`. Lines end at LF, CR LF or a lone CR; the last line
// needs no line end; empty lines are skipped and NUL bytes dropped.
std::vector<std::string> ParseTimetable(std::string_view bytes, float offset);

// The bytes of a timetable file holding `entries` (local time) converted to
// UTC with `offset`. Empty entries are left out; a line break or NUL byte
// inside an entry would break the file into other lines and becomes a blank.
std::string TimetableBytes(const std::vector<std::string>& entries, float offset);

// The message shown when a timetable file cannot be read.
inline constexpr const char* kCouldNotOpen = " Could not open file !";

struct TimetableRead {
  bool opened = false;  // false: the file could not be read (`reason` says why)
  std::string reason;
  std::vector<std::string> entries;  // local time; may be empty when opened
};

// Reads the whole file at `path` as a timetable. Anything but a regular
// file (a folder, a pipe, a device) counts as not opened.
TimetableRead ReadTimetableFile(const std::string& path, float offset);

struct TimetableWrite {
  bool ok = false;
  std::string message;  // for the user when not ok: the file and the reason
};

// Writes `entries` as a timetable file at `path`, complete or not at all: on
// failure whatever stood at `path` before is left unchanged. The second
// form takes the system's write() replaced, for tests.
TimetableWrite WriteSked(const std::string& path, const std::vector<std::string>& entries,
                         float offset);
TimetableWrite WriteSked(const std::string& path, const std::vector<std::string>& entries,
                         float offset, WriteCall write);

// Why a path chosen for saving is refused (" No File name specified, not
// saved!", " invalid characters in file name" for ";" or ":"), or nothing.
std::optional<std::string> SavePathRefusal(std::string_view path);
// The path with ".skd" appended unless it holds ".skd" after its first
// character.
std::string SavePathWithExtension(std::string path);

}  // namespace timetable
