#include "sked/AutoScheduleList.h"

#include "sked/AddEntry.h"
#include "sked/TimetableFile.h"

namespace timetable {

AutoScheduleList::AutoScheduleList(std::string folder, float utcOffset)
    : folder_(std::move(folder)), utc_offset(utcOffset) {}

std::optional<std::string> AutoScheduleList::Load(const std::string& path) {
  HoldSkedList.clear();
  // A rebuilt list has no selection.
  Index = -1;
  TimetableRead read = ReadTimetableFile(path, utc_offset);
  if (!read.opened) return std::string(kCouldNotOpen);
  HoldSkedList = std::move(read.entries);
  return std::nullopt;
}

std::optional<std::string> AutoScheduleList::Refresh() {
  if (auto problem = Load(folder_ + "default.skd")) return problem;
  return SaveList();
}

std::optional<std::string> AutoScheduleList::Read(const std::string& path) {
  return Load(path);
}

std::optional<std::string> AutoScheduleList::Add(const std::string& entry) {
  if (auto refused = AddRefusal(HoldSkedList.size())) return refused;
  HoldSkedList.push_back(entry);
  Index = -1;
  return SaveList();
}

std::optional<std::string> AutoScheduleList::Clear() {
  const int last = static_cast<int>(HoldSkedList.size()) - 1;
  if (Index > last) Index = last;
  if (Index < 0) return std::nullopt;
  HoldSkedList.erase(HoldSkedList.begin() + Index);
  Index = -1;
  return SaveList();
}

std::optional<std::string> AutoScheduleList::ClearAll() {
  Index = -1;
  HoldSkedList.clear();
  return SaveList();
}

std::optional<std::string> AutoScheduleList::Save(const std::string& path) const {
  if (auto refused = SavePathRefusal(path)) return refused;
  const TimetableWrite written =
      WriteSked(SavePathWithExtension(path), HoldSkedList, utc_offset);
  if (!written.ok) return written.message;
  return std::nullopt;
}

std::optional<std::string> AutoScheduleList::SaveList() const {
  const TimetableWrite written = WriteSked(folder_ + "DEFAULT.SKD", HoldSkedList, utc_offset);
  if (!written.ok) return written.message;
  return std::nullopt;
}

}  // namespace timetable
