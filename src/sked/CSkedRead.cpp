#include "sked/CSkedRead.h"

#include <iostream>
#include <utility>

#include "sked/LineFields.h"
#include "sked/LineReader.h"

namespace {

struct StationLine {
  std::string_view name;
  std::string_view region;
  std::string_view id;
};

// "name,region,identifier": false for a line that names no station.
bool ParseStationLine(std::string_view line, StationLine& station) {
  const auto firstComma = line.find(',');
  if (firstComma == std::string_view::npos) return false;
  const std::string_view rest = line.substr(firstComma + 1);
  const auto secondComma = rest.find(',');
  if (secondComma == std::string_view::npos) return false;
  station.name = line.substr(0, firstComma);
  station.region = rest.substr(0, 1);
  station.id = WithoutLineEnd(rest.substr(secondComma + 1));
  return !station.name.empty() && !station.id.empty();
}

// Exact comparison of a line's leading identifier: "AMD" must not collect
// the lines of "XAMD", nor a line whose description holds "AMD,".
bool LineOfStation(std::string_view line, std::string_view id) {
  std::string_view lineId;
  return LeadingId(line, lineId) && lineId == id;
}

}  // namespace

CSkedRead::CSkedRead(std::string folder) : CSkedRead(std::move(folder), std::cerr) {}

CSkedRead::CSkedRead(std::string folder, std::ostream& warnings)
    : WorkDir(std::move(folder)), DefDir(WorkDir), warnings_(warnings) {}

void CSkedRead::WarnCut(const char* file, std::size_t limit, const char* what) const {
  warnings_ << "Station database: \"" << file << "\" was cut: only the first " << limit << ' '
            << what << " are read.\n";
}

template <std::size_t N>
int CSkedRead::FillTable(const char* file, std::array<std::string, N>& table, const char* what,
                         const std::function<bool(std::string_view line)>& belongs) {
  table.fill(std::string());
  std::size_t count = 0;
  ForEachLine(DefDir + file, [&](const std::string& line) {
    if (!belongs(line)) return true;
    if (count == N) {
      WarnCut(file, N, what);
      return false;
    }
    table[count++] = line;
    return true;
  });
  return static_cast<int>(count);
}

void CSkedRead::GetStations() {
  for (auto* table : {&Stations, &StatStatId, &StatStatName, &StatStatRegion})
    table->fill(std::string());
  std::size_t count = 0;
  ForEachLine(DefDir + "stations.txt", [&](const std::string& line) {
    StationLine station;
    if (!ParseStationLine(line, station)) return true;
    if (count == Stations.size()) {
      WarnCut("stations.txt", Stations.size(), "stations");
      return false;
    }
    Stations[count] = line;
    StatStatName[count] = station.name;
    StatStatRegion[count] = station.region;
    StatStatId[count] = station.id;
    ++count;
    return true;
  });
  StatCount = static_cast<int>(count);
}

// An empty identifier names no station: nothing is collected and no file
// is opened.
template <std::size_t N>
int CSkedRead::FillStationTable(const char* file, std::array<std::string, N>& table,
                                const char* what, const std::string& id) {
  if (id.empty()) {
    table.fill(std::string());
    return 0;
  }
  return FillTable(file, table, what,
                   [&](std::string_view line) { return LineOfStation(line, id); });
}

void CSkedRead::GetFrequencies(const std::string& id) {
  FreqCount = FillStationTable("freq.txt", Frequencies, "frequencies of one station", id);
}

void CSkedRead::GetAllFrequencies() {
  AllFreqCount =
      FillTable("freq.txt", AllFrequencies, "lines", [](std::string_view) { return true; });
}

void CSkedRead::GetSked(const std::string& id) {
  ProdCount = FillStationTable("schedule.txt", Products, "broadcasts of one station", id);
}

std::string CSkedRead::GetFreq(std::string_view line) {
  return std::string(AfterComma(WithoutLineEnd(line)));
}

std::string CSkedRead::GetTime(std::string_view line) {
  return std::string(BeforeComma(AfterComma(WithoutLineEnd(line))));
}

std::string CSkedRead::GetProductCode(std::string_view line) {
  return std::string(BeforeComma(AfterComma(AfterComma(WithoutLineEnd(line)))));
}

std::string CSkedRead::GetProduct(std::string_view line) {
  return std::string(AfterComma(AfterComma(AfterComma(WithoutLineEnd(line)))));
}

int CSkedRead::GetStationNumber(std::string_view text) const {
  for (int i = 0; i < StatCount; ++i)
    if (StatStatName[i] == text) return i;
  // A longer text that holds a station's name (a list entry with more on
  // it) still finds the station, as it always has.
  for (int i = 0; i < StatCount; ++i)
    if (text.find(StatStatName[i]) != std::string_view::npos) return i;
  return StatCount;
}

int CSkedRead::GetStationName(std::string_view id) const {
  for (int i = 0; i < StatCount; ++i)
    if (StatStatId[i] == id) return i;
  return StatCount;
}
