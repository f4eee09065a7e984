// Any bytes as a timetable file: the first byte chooses the UTC offset (a
// whole number of quarter hours from -12 to +14), the rest is the file,
// read from disk as the receiver reads it. What must hold:
// - reading never fails on an existing file, and every entry is non-empty
//   and holds no CR, LF or NUL;
// - an entry with a valid time converted to UTC and back is itself, and
//   one without is left alone both ways;
// - an entry's hertz, when it has any, are within the receiver's range;
// - saving the entries and reading the file again gives the same entries;
// - the first four entries, taken as the texts of the "Add Entry" dialog,
//   either give messages or an entry with a valid time and frequency.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sked/AddEntry.h"
#include "sked/TimetableEntry.h"
#include "sked/TimetableFile.h"
#include "support/Require.h"
#include "support/ScratchFolder.h"

namespace {

using Entries = std::vector<std::string>;

float OffsetOf(std::uint8_t choice) {
  return static_cast<float>(choice % 105 - 48) / 4.0f;
}

void WriteFile(const std::string& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void CheckEntry(const std::string& entry, float offset) {
  Require(!entry.empty(), "no entry is empty");
  Require(entry.find_first_of(std::string("\r\n\0", 3)) == std::string::npos,
          "no entry holds a line break or NUL");
  const std::string utc = timetable::ConvertToUTC(entry, offset);
  if (timetable::EntryTime(entry)) {
    Require(timetable::EntryTime(utc).has_value(), "a valid time stays valid in UTC");
    Require(timetable::ConvertFromUTC(utc, offset) == entry, "to UTC and back gives the entry");
  } else {
    Require(utc == entry && timetable::ConvertFromUTC(entry, offset) == entry,
            "an entry without a valid time is not converted");
  }
  if (const std::optional<long long> hertz = timetable::EntryHertz(entry)) {
    Require(*hertz >= 1 && *hertz <= 4294966999LL, "hertz within the receiver's range");
  }
}

void CheckAddEntry(const Entries& entries, float offset) {
  if (entries.size() < 4) return;
  const timetable::AddEntryFields fields{entries[0], entries[1], entries[2], entries[3],
                                         entries.size() % 2 == 0};
  if (!timetable::AddEntryProblems(fields).empty()) return;
  const std::string entry = timetable::BuildEntry(fields);
  Require(timetable::EntryTime(entry).has_value(), "an added entry has a valid time");
  Require(timetable::EntryHertz(entry).has_value(), "an added entry has a frequency to tune");
  const std::string bytes = timetable::TimetableBytes({entry}, offset);
  Require(timetable::ParseTimetable(bytes, offset) == Entries{entry},
          "an added entry is saved whole");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const float offset = OffsetOf(data[0]);
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string path = ScratchFolder() + "/timetable.skd";
  WriteFile(path, bytes);

  const timetable::TimetableRead read = timetable::ReadTimetableFile(path, offset);
  Require(read.opened, "an existing file is read");
  Require(read.entries == timetable::ParseTimetable(bytes, offset), "the file reads as its bytes");
  for (const std::string& entry : read.entries) CheckEntry(entry, offset);

  const std::string saved = ScratchFolder() + "/saved.skd";
  Require(timetable::WriteSked(saved, read.entries, offset).ok, "the entries are saved");
  Require(timetable::ReadTimetableFile(saved, offset).entries == read.entries,
          "saved and read again gives the same entries");
  CheckAddEntry(read.entries, offset);
  return 0;
}
