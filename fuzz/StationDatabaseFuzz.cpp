// Any bytes as the station database: the input, cut at its first two NUL
// bytes, becomes "stations.txt", "freq.txt" and "schedule.txt" in a scratch
// folder, read as the receiver and the schedule editor read them. What must
// hold:
// - no table holds more than its size, and every count is within it;
// - every station read has a name and an identifier, and the lookups find
//   a station with exactly that identifier and that name;
// - a station's frequencies and broadcasts all belong to it (first field
//   exactly its identifier);
// - no field comes back with a line end in it.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "sked/CSkedRead.h"
#include "support/Require.h"
#include "support/ScratchFolder.h"

namespace {

void WriteFile(const std::string& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The input's three parts, at its first two NUL bytes; missing parts are empty.
void WriteDatabase(const std::string& folder, std::string_view input) {
  const char* names[] = {"stations.txt", "freq.txt", "schedule.txt"};
  for (const char* name : names) {
    const std::size_t nul = input.find('\0');
    WriteFile(folder + name, input.substr(0, nul));
    input = nul == std::string_view::npos ? std::string_view() : input.substr(nul + 1);
  }
}

std::string FirstField(std::string_view line) {
  std::string field(line.substr(0, line.find(',')));
  while (!field.empty() && (field.back() == '\n' || field.back() == '\r')) field.pop_back();
  return field;
}

bool HasLineEnd(const std::string& field) {
  return field.find('\n') != std::string::npos;
}

void CheckStations(const CSkedRead& skd) {
  Require(skd.StatCount >= 0 && skd.StatCount <= CSkedRead::kMaxStations, "stations fit");
  for (int i = 0; i < skd.StatCount; ++i) {
    const std::string& id = skd.StatStatId[i];
    const std::string& name = skd.StatStatName[i];
    Require(!id.empty() && !name.empty(), "a station has a name and an identifier");
    const int byId = skd.GetStationName(id);
    Require(byId <= i && skd.StatStatId[byId] == id, "the identifier finds its station");
    const int byName = skd.GetStationNumber(name);
    Require(byName <= i && skd.StatStatName[byName] == name, "the name finds its station");
  }
}

template <std::size_t N>
void CheckBelong(const std::array<std::string, N>& table, int count, const std::string& id) {
  Require(count >= 0 && static_cast<std::size_t>(count) <= N, "a station's lines fit");
  for (int i = 0; i < count; ++i)
    Require(FirstField(table[i]) == id, "every line collected belongs to the station");
}

void CheckFields(const CSkedRead& skd) {
  for (int i = 0; i < skd.FreqCount; ++i)
    Require(!HasLineEnd(CSkedRead::GetFreq(skd.Frequencies[i])), "a frequency has no line end");
  for (int i = 0; i < skd.ProdCount; ++i) {
    const std::string& line = skd.Products[i];
    Require(!HasLineEnd(CSkedRead::GetTime(line)) && !HasLineEnd(CSkedRead::GetProductCode(line)) &&
                !HasLineEnd(CSkedRead::GetProduct(line)),
            "a broadcast's fields have no line end");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string folder = ScratchFolder() + "/";
  WriteDatabase(folder, std::string_view(reinterpret_cast<const char*>(data), size));
  std::ostringstream warnings;
  CSkedRead skd(folder, warnings);
  skd.GetStations();
  CheckStations(skd);
  skd.GetAllFrequencies();
  Require(skd.AllFreqCount >= 0 && skd.AllFreqCount <= CSkedRead::kMaxAllFrequencies,
          "all frequencies fit");
  for (int i = 0; i < skd.StatCount; ++i) {
    const std::string& id = skd.StatStatId[i];
    skd.GetFrequencies(id);
    CheckBelong(skd.Frequencies, skd.FreqCount, id);
    skd.GetSked(id);
    CheckBelong(skd.Products, skd.ProdCount, id);
    CheckFields(skd);
  }
  return 0;
}
