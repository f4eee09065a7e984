// The station database the programs ship (data/), read through the
// receiver's database reader: every line in its file's format, every
// identifier known, and room to spare in every table.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "sked/CSkedRead.h"

namespace {

const std::string kShipped = SG_SOURCE_DIR "/data/";
const std::string kSeeded = SG_BINARY_DIR "/data/nimbusrx/";

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The raw lines of a shipped file, each with its line end.
std::vector<std::string> RawLines(const std::string& file) {
  std::vector<std::string> lines;
  const std::string bytes = Bytes(kShipped + file);
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t end = bytes.find('\n', at);
    const std::size_t next = end == std::string::npos ? bytes.size() : end + 1;
    lines.push_back(bytes.substr(at, next - at));
    at = next;
  }
  return lines;
}

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream in(line);
  for (std::string f; std::getline(in, f, ',');) fields.push_back(f);
  return fields;
}

class StationData : public testing::Test {
 protected:
  void SetUp() override {
    reader.GetStations();
    reader.GetAllFrequencies();
  }
  std::vector<std::string> Ids() const {
    return std::vector<std::string>(reader.StatStatId.begin(),
                                    reader.StatStatId.begin() + reader.StatCount);
  }
  std::ostringstream warnings;
  CSkedRead reader{kShipped, warnings};
};

struct FileFormat {
  const char* file;
  const char* lineEnd;  // every line ends so, the last one included
  std::size_t longest;  // line end included: what the oldest readers take whole
};

const FileFormat kFormats[] = {
    {"stations.txt", "\n", 199},
    {"freq.txt", "\n", 29},
    {"schedule.txt", "\r\n", 129},
};

TEST_F(StationData, EveryLineEndsAsItsFileRequiresAndFitsTheOldestReaders) {
  for (const auto& f : kFormats) {
    const auto lines = RawLines(f.file);
    EXPECT_FALSE(lines.empty()) << f.file;
    const std::string end = f.lineEnd;
    for (const auto& line : lines) {
      EXPECT_TRUE(line.ends_with(end)) << f.file << ": " << line;
      // A carriage return in a bare-line-feed file, or one too many.
      EXPECT_EQ(line.find('\r'), end == "\n" ? std::string::npos : line.size() - 2)
          << f.file << ": " << line;
      EXPECT_LE(line.size(), f.longest) << f.file << ": " << line;
      EXPECT_EQ(line.find_first_of(";^"), std::string::npos) << f.file << ": " << line;
      EXPECT_GT(line.size(), end.size()) << f.file << ": an empty line";
    }
  }
}

TEST_F(StationData, TheSeedFolderHoldsTheShippedFilesUnchanged) {
  for (const auto& f : kFormats)
    EXPECT_EQ(Bytes(kSeeded + f.file), Bytes(kShipped + f.file)) << f.file;
}

TEST_F(StationData, EveryStationLineNamesAStationInOneOfTheSixRegions) {
  const auto lines = RawLines("stations.txt");
  ASSERT_EQ(reader.StatCount, static_cast<int>(lines.size()));
  const std::regex form("[^,]+,[1-6],[A-Z0-9]+\n");
  std::set<std::string> names;
  for (int i = 0; i < reader.StatCount; ++i) {
    EXPECT_TRUE(std::regex_match(lines[i], form)) << lines[i];
    EXPECT_EQ(reader.Stations[i], lines[i]);
    EXPECT_TRUE(names.insert(reader.StatStatName[i]).second) << "twice: " << reader.StatStatName[i];
    EXPECT_EQ(reader.GetStationNumber(reader.StatStatName[i]), i) << reader.StatStatName[i];
    EXPECT_EQ(reader.GetStationName(reader.StatStatId[i]), i) << reader.StatStatId[i];
  }
}

// Unique, and none inside another: even a reader that matches identifiers
// as parts of lines finds each station's own lines only.
TEST_F(StationData, NoIdentifierIsPartOfAnother) {
  const auto ids = Ids();
  for (std::size_t a = 0; a < ids.size(); ++a)
    for (std::size_t b = 0; b < ids.size(); ++b) {
      if (a == b) continue;
      EXPECT_EQ(ids[b].find(ids[a]), std::string::npos) << ids[a] << " in " << ids[b];
    }
}

TEST_F(StationData, EveryFrequencyBelongsToAStationAndIsADecimalKilohertzValue) {
  ASSERT_EQ(reader.AllFreqCount, static_cast<int>(RawLines("freq.txt").size()));
  const std::regex number("[0-9]+(\\.[0-9]+)?");
  const auto ids = Ids();
  const std::set<std::string> known(ids.begin(), ids.end());
  for (int i = 0; i < reader.AllFreqCount; ++i) {
    const std::string& line = reader.AllFrequencies[i];
    const auto fields = Fields(line);
    ASSERT_EQ(fields.size(), 2u) << line;
    EXPECT_TRUE(known.count(fields[0])) << line;
    const std::string kilohertz = CSkedRead::GetFreq(line);
    EXPECT_TRUE(std::regex_match(kilohertz, number)) << line;
    // Long wave to the top of short wave.
    const double value = std::atof(kilohertz.c_str());
    EXPECT_GE(value, 100.0) << line;
    EXPECT_LE(value, 30000.0) << line;
  }
}

TEST_F(StationData, EveryStationHasFrequenciesAndEveryTableHasRoomToSpare) {
  int frequencies = 0, broadcasts = 0;
  for (const auto& id : Ids()) {
    reader.GetFrequencies(id);
    EXPECT_GT(reader.FreqCount, 0) << id;
    EXPECT_LT(reader.FreqCount, CSkedRead::kMaxStationFrequencies) << id;
    reader.GetSked(id);
    EXPECT_LT(reader.ProdCount, CSkedRead::kMaxProducts) << id;
    frequencies += reader.FreqCount;
    broadcasts += reader.ProdCount;
  }
  EXPECT_LT(reader.StatCount, CSkedRead::kMaxStations);
  EXPECT_LT(reader.AllFreqCount, CSkedRead::kMaxAllFrequencies);
  // Every line was collected by its own station.
  EXPECT_EQ(frequencies, reader.AllFreqCount);
  EXPECT_EQ(broadcasts, static_cast<int>(RawLines("schedule.txt").size()));
  EXPECT_EQ(warnings.str(), "");
}

TEST_F(StationData, EveryBroadcastHasAStationATimeOfDayACodeAndADescription) {
  const std::regex time("([01][0-9]|2[0-3]):[0-5][0-9]");
  const auto ids = Ids();
  const std::set<std::string> known(ids.begin(), ids.end());
  for (const auto& line : RawLines("schedule.txt")) {
    const auto fields = Fields(line);
    ASSERT_GE(fields.size(), 4u) << line;
    EXPECT_TRUE(known.count(fields[0])) << line;
    EXPECT_TRUE(std::regex_match(CSkedRead::GetTime(line), time)) << line;
    EXPECT_FALSE(CSkedRead::GetProductCode(line).empty()) << line;
    EXPECT_FALSE(CSkedRead::GetProduct(line).empty()) << line;
  }
}

}  // namespace
