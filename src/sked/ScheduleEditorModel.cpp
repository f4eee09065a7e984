#include "sked/ScheduleEditorModel.h"

#include <algorithm>
#include <filesystem>

#include "common/Text.h"
#include "sked/TimetableFile.h"

namespace timetable {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

std::string FirstField(const std::string& line) {
  return line.substr(0, line.find(','));
}

}  // namespace

ScheduleEditorModel::ScheduleEditorModel(const std::string& databaseFolder,
                                         std::string workingFolder, float utcOffset,
                                         ISettings& settings)
    : skfile_(databaseFolder),
      workingFolder_(std::move(workingFolder)),
      utc_(utcOffset),
      settings_(settings),
      statId_(settings.Read(kStatId)),
      statName_(settings.Read(kStatName)) {}

void ScheduleEditorModel::LoadDatabase() {
  skfile_.GetStations();
  skfile_.GetAllFrequencies();
}

std::optional<std::string> ScheduleEditorModel::LoadStartup() {
  std::error_code ec;
  if (!std::filesystem::exists(DefaultPath(), ec)) return std::nullopt;
  TimetableRead read = ReadTimetableFile(DefaultPath(), utc_);
  if (!read.opened) return read.reason;
  return TakeEntries(std::move(read.entries));
}

std::vector<std::string> ScheduleEditorModel::RegionStations(int code) const {
  const std::string region = std::to_string(code);
  std::vector<std::string> names;
  for (int i = 0; i < skfile_.StatCount; ++i)
    if (skfile_.StatStatRegion[i] == region) names.push_back(skfile_.StatStatName[i]);
  return names;
}

std::vector<std::string> ScheduleEditorModel::AllFrequencies() const {
  std::vector<std::string> freqs;
  for (int i = 0; i < skfile_.AllFreqCount; ++i)
    freqs.push_back(CSkedRead::GetFreq(skfile_.AllFrequencies[i]));
  return freqs;
}

void ScheduleEditorModel::SelectTreeItem(const std::string& text) {
  const int station = skfile_.GetStationNumber(text);
  holdKey_ = station < skfile_.StatCount ? skfile_.StatStatId[station] : std::string();
  prodList_.clear();
  statName_ = text;
  // A region or the root is no station: storing it would make the next
  // start read every frequency line into one station's table.
  if (holdKey_.empty()) return;
  settings_.Write(kStatName, statName_);
  settings_.Write(kStatId, holdKey_);
  ShowStation(holdKey_);
}

void ScheduleEditorModel::SelectGlobalFrequency(int index) {
  if (index < 0 || index >= skfile_.AllFreqCount) return;
  holdKey_ = FirstField(skfile_.AllFrequencies[index]);
  const int station = skfile_.GetStationName(holdKey_);
  statName_ = station < skfile_.StatCount ? skfile_.StatStatName[station] : std::string();
  ShowStation(holdKey_);
}

void ScheduleEditorModel::ShowStation(const std::string& id) {
  holdKey_ = id;
  skfile_.GetSked(id);
  if (id.empty()) return;
  prodList_.clear();
  for (int i = 0; i < skfile_.ProdCount; ++i) {
    const std::string& line = skfile_.Products[i];
    prodList_.push_back(TimeChange(CSkedRead::GetTime(line)) + " " +
                        CSkedRead::GetProductCode(line) + " " + CSkedRead::GetProduct(line));
  }
  std::sort(prodList_.begin(), prodList_.end());
  statId_ = id;
  skfile_.GetFrequencies(id);
  freqList_.clear();
  for (int i = 0; i < skfile_.FreqCount; ++i)
    freqList_.push_back(CSkedRead::GetFreq(skfile_.Frequencies[i]));
  freqIndex_ = freqList_.empty() ? -1 : 0;
}

std::string ScheduleEditorModel::TimeChange(const std::string& utcTime) const {
  return ConvertFromUTC(utcTime, utc_);
}

std::optional<std::string> ScheduleEditorModel::AddBroadcast(int row) {
  if (row < 0 || row >= static_cast<int>(prodList_.size())) return std::nullopt;
  if (static_cast<int>(skedList_.size()) >= kEditorMaxEntries) return std::string(kEditorFull);
  // The same broadcast of the same station, whatever its frequency; another
  // station airing the same product at the same time is another entry.
  const std::string broadcast = prodList_[row] + "^" + statId_ + ";";
  for (const std::string& entry : skedList_)
    if (StartsWithNoCase(entry, broadcast)) return std::nullopt;
  const bool haveFreq = freqIndex_ >= 0 && freqIndex_ < static_cast<int>(freqList_.size());
  LowerIndex = InsertSorted(broadcast + (haveFreq ? freqList_[freqIndex_] : std::string()));
  return WriteDefault();
}

int ScheduleEditorModel::InsertSorted(const std::string& entry) {
  const auto at = std::upper_bound(skedList_.begin(), skedList_.end(), entry);
  return static_cast<int>(skedList_.insert(at, entry) - skedList_.begin());
}

void ScheduleEditorModel::ClampSelection() {
  const int last = static_cast<int>(skedList_.size()) - 1;
  if (LowerIndex > last) LowerIndex = last;
}

void ScheduleEditorModel::Mark(Marker marker) {
  ClampSelection();
  if (LowerIndex < 0) return;
  const std::string tag = marker == Marker::I288 ? "@I2" : "@I5";
  std::string entry = skedList_[LowerIndex];
  if (entry.find(tag) != std::string::npos) return;
  skedList_.erase(skedList_.begin() + LowerIndex);
  LowerIndex = InsertSorted(entry + " " + tag);
}

void ScheduleEditorModel::Delete() {
  ClampSelection();
  if (LowerIndex < 0) return;
  skedList_.erase(skedList_.begin() + LowerIndex);
  ClampSelection();
}

void ScheduleEditorModel::Clear() {
  LowerIndex = -1;
  skedList_.clear();
}

std::optional<std::string> ScheduleEditorModel::TakeEntries(std::vector<std::string> entries) {
  const bool tooMany = static_cast<int>(entries.size()) > kEditorMaxEntries;
  if (tooMany) entries.resize(kEditorMaxEntries);
  std::sort(entries.begin(), entries.end());
  skedList_ = std::move(entries);
  LowerIndex = skedList_.empty() ? -1 : 0;
  if (tooMany) return std::string(kEditorFull);
  return std::nullopt;
}

std::optional<std::string> ScheduleEditorModel::Read(const std::string& path) {
  TimetableRead read = ReadTimetableFile(path, utc_);
  if (!read.opened) return std::string(kCouldNotOpen);
  const std::optional<std::string> cut = TakeEntries(std::move(read.entries));
  const std::optional<std::string> written = WriteDefault();
  return written ? written : cut;
}

std::optional<std::string> ScheduleEditorModel::Save(const std::string& path) const {
  if (path.empty()) return std::string(kNoFileName);
  if (path.find(';') != std::string::npos) return std::string(kInvalidFileName);
  const TimetableWrite written = WriteSked(SavePathWithExtension(path), skedList_, utc_);
  if (!written.ok) return written.message;
  return std::nullopt;
}

std::optional<std::string> ScheduleEditorModel::WriteDefault() const {
  const TimetableWrite written = WriteSked(DefaultPath(), skedList_, utc_);
  if (!written.ok) return written.message;
  return std::nullopt;
}

}  // namespace timetable
