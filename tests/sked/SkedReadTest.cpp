// The station database reader: its three files, the field operations and
// the lookups, on small databases written here.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "SkedFixture.h"
#include "sked/CSkedRead.h"

namespace {

using Lines = std::vector<std::string>;

// --- field operations ---

struct FreqCase {
  const char* line;
  const char* frequency;
};

// A line end is a trailing LF and then a trailing CR; a last line without
// one keeps every character.
const FreqCase kFreqCases[] = {
    {"AMD,8.0\n", "8.0"},
    {"AMD,8682.5", "8682.5"},
    {"AMD,8682.5\r\n", "8682.5"},
    {"AMD,8682.5\r", "8682.5"},
    {"AMD,12.5,9\n", "12.5,9"},
    {"NOCOMMA\n", "NOCOMMA"},
    {"AMD,\n", ""},
};

TEST(SkedRead, GetFreqTakesTheTextAfterTheFirstCommaWithoutTheLineEnd) {
  for (const auto& c : kFreqCases) EXPECT_EQ(CSkedRead::GetFreq(c.line), c.frequency) << c.line;
}

struct ScheduleCase {
  const char* line;
  const char* time;
  const char* code;
  const char* product;
};

const ScheduleCase kScheduleCases[] = {
    {"AMD,00:30,SA,Surface analysis\r\n", "00:30", "SA", "Surface analysis"},
    {"AMD,00:30,SA,Surface analysis\n", "00:30", "SA", "Surface analysis"},
    {"AMD,23:59,IC,Ice edge", "23:59", "IC", "Ice edge"},
    {"AMD,06:00,WW,Wind, waves, swell\r\n", "06:00", "WW", "Wind, waves, swell"},
    {"AMD,06:00,WW,\r\n", "06:00", "WW", ""},
    // Without a third comma the code runs to the line end, and a description
    // through a comma that is not there drops nothing.
    {"AMD,06:00,WW\r\n", "06:00", "WW", "WW"},
    {"AMD,06:00\r\n", "06:00", "06:00", "06:00"},
};

TEST(SkedRead, ScheduleFieldsAreTakenBetweenTheirCommas) {
  for (const auto& c : kScheduleCases) {
    EXPECT_EQ(CSkedRead::GetTime(c.line), c.time) << c.line;
    EXPECT_EQ(CSkedRead::GetProductCode(c.line), c.code) << c.line;
    EXPECT_EQ(CSkedRead::GetProduct(c.line), c.product) << c.line;
  }
}

// --- stations.txt ---

struct Station {
  std::string name, region, id;
  bool operator==(const Station&) const = default;
};

void PrintTo(const Station& s, std::ostream* os) {
  *os << s.name << "|" << s.region << "|" << s.id;
}

std::vector<Station> StationsOf(const CSkedRead& reader) {
  std::vector<Station> stations;
  for (int i = 0; i < reader.StatCount; ++i)
    stations.push_back({reader.StatStatName[i], reader.StatStatRegion[i], reader.StatStatId[i]});
  return stations;
}

struct StationFileCase {
  const char* what;
  std::string bytes;
  std::vector<Station> stations;
};

const std::vector<StationFileCase>& StationFileCases() {
  static const std::vector<StationFileCase> cases = {
      {"line feeds",
       "AMDERMA,1,AMD\nROME,2,RMX\n",
       {{"AMDERMA", "1", "AMD"}, {"ROME", "2", "RMX"}}},
      {"carriage returns before the line feeds",
       "AMDERMA,1,AMD\r\nROME,2,RMX\r\n",
       {{"AMDERMA", "1", "AMD"}, {"ROME", "2", "RMX"}}},
      {"a last line without a line feed",
       "AMDERMA,1,AMD\nOFFENBACH,2,DDK",
       {{"AMDERMA", "1", "AMD"}, {"OFFENBACH", "2", "DDK"}}},
      {"lines that name no station",
       "NOCOMMA\nONE,1\n,1,XX\nNONAME,1,\nBLANKID,1,\r\n\n\r\nGOOD,3,GD\n",
       {{"GOOD", "3", "GD"}}},
      {"names with blanks and bytes beyond ASCII",
       "CAP SAINT-\xE9TIENNE,6,CS\xFF\n",
       {{"CAP SAINT-\xE9TIENNE", "6", "CS\xFF"}}},
      {"a long line",
       std::string(300, 'N') + ",5," + std::string(100, 'I') + "\n",
       {{std::string(300, 'N'), "5", std::string(100, 'I')}}},
      {"an empty file", "", {}},
  };
  return cases;
}

TEST(SkedRead, GetStationsFillsTheFourTablesFromTheLinesThatNameAStation) {
  for (const auto& c : StationFileCases()) {
    SkedFolder db;
    db.Write("stations.txt", c.bytes);
    db.reader.GetStations();
    EXPECT_EQ(StationsOf(db.reader), c.stations) << c.what;
    EXPECT_EQ(db.warnings.str(), "") << c.what;
  }
}

TEST(SkedRead, StationsKeepsEachStationLineAsRead) {
  SkedFolder db;
  db.Write("stations.txt", "BAD\nAMDERMA,1,AMD\r\nROME,2,RMX");
  db.reader.GetStations();
  EXPECT_EQ(Entries(db.reader.Stations, db.reader.StatCount),
            (Lines{"AMDERMA,1,AMD\r\n", "ROME,2,RMX"}));
}

// --- freq.txt and schedule.txt ---

const char kFreqFile[] =
    "AMD,2000\n"
    "XAMD,3000\n"
    "AMDX,4000\n"
    "AMD,5000.5\r\n"
    "NOCOMMA AMD\n"
    ",6000\n"
    "AMD,7000";

struct MatchCase {
  const char* id;
  Lines frequencies;
};

// The first field is compared whole: no prefix, suffix or part of it.
const MatchCase kFrequencyCases[] = {
    {"AMD", {"AMD,2000\n", "AMD,5000.5\r\n", "AMD,7000"}},
    {"XAMD", {"XAMD,3000\n"}},
    {"AMDX", {"AMDX,4000\n"}},
    {"AM", {}},
    {"MD", {}},
    {"amd", {}},
    {"", {}},
};

TEST(SkedRead, GetFrequenciesCollectsTheLinesWhoseFirstFieldIsTheIdentifier) {
  for (const auto& c : kFrequencyCases) {
    SkedFolder db;
    db.Write("freq.txt", kFreqFile);
    db.reader.GetFrequencies(c.id);
    EXPECT_EQ(Entries(db.reader.Frequencies, db.reader.FreqCount), c.frequencies) << c.id;
  }
}

TEST(SkedRead, GetAllFrequenciesCollectsEveryLineInFileOrder) {
  SkedFolder db;
  db.Write("freq.txt", kFreqFile);
  db.reader.GetAllFrequencies();
  EXPECT_EQ(Entries(db.reader.AllFrequencies, db.reader.AllFreqCount),
            (Lines{"AMD,2000\n", "XAMD,3000\n", "AMDX,4000\n", "AMD,5000.5\r\n", "NOCOMMA AMD\n",
                   ",6000\n", "AMD,7000"}));
}

const char kScheduleFile[] =
    "AMD,00:00,SA,Surface analysis\r\n"
    "XAMD,01:00,SA,Surface analysis\r\n"
    "KOD,02:00,FC,Forecast for AMD, the north coast\r\n"
    "AMD,03:00,WW,Wind and waves\r\n"
    "AMDX,04:00,SA,Surface analysis\r\n"
    "AMD,05:00,IC,Ice";

struct SkedCase {
  const char* id;
  Lines times;
};

const SkedCase kSkedCases[] = {
    {"AMD", {"00:00", "03:00", "05:00"}},
    {"XAMD", {"01:00"}},
    {"KOD", {"02:00"}},
    {"AM", {}},
    {"", {}},
};

TEST(SkedRead, GetSkedCollectsTheLinesWhoseFirstFieldIsTheIdentifier) {
  for (const auto& c : kSkedCases) {
    SkedFolder db;
    db.Write("schedule.txt", kScheduleFile);
    db.reader.GetSked(c.id);
    Lines times;
    for (int i = 0; i < db.reader.ProdCount; ++i)
      times.push_back(CSkedRead::GetTime(db.reader.Products[i]));
    EXPECT_EQ(times, c.times) << c.id;
  }
}

TEST(SkedRead, ProductsKeepEachScheduleLineAsRead) {
  SkedFolder db;
  db.Write("schedule.txt", kScheduleFile);
  db.reader.GetSked("KOD");
  ASSERT_EQ(db.reader.ProdCount, 1);
  EXPECT_EQ(db.reader.Products[0], "KOD,02:00,FC,Forecast for AMD, the north coast\r\n");
  EXPECT_EQ(CSkedRead::GetProduct(db.reader.Products[0]), "Forecast for AMD, the north coast");
}

// A read starts from empty tables: an empty identifier or a file gone since
// the last read leaves nothing of the previous station behind.
struct EmptyingCase {
  const char* what;
  void (*reread)(SkedFolder&);
};

void Fill(SkedFolder& db) {
  db.reader.GetStations();
  db.reader.GetFrequencies("AMD");
  db.reader.GetAllFrequencies();
  db.reader.GetSked("AMD");
}

void RemoveFilesAndRead(SkedFolder& db) {
  for (const char* file : {"stations.txt", "freq.txt", "schedule.txt"})
    std::filesystem::remove(db.folder / file);
  Fill(db);
}

void FilesBecomeFoldersAndRead(SkedFolder& db) {
  for (const char* file : {"stations.txt", "freq.txt", "schedule.txt"}) {
    std::filesystem::remove(db.folder / file);
    std::filesystem::create_directory(db.folder / file);
  }
  Fill(db);
}

const EmptyingCase kEmptyingCases[] = {
    {"files removed", RemoveFilesAndRead},
    {"files replaced by folders", FilesBecomeFoldersAndRead},
};

bool AllEmpty(const auto& table) {
  for (const auto& entry : table)
    if (!entry.empty()) return false;
  return true;
}

TEST(SkedRead, AFileThatCannotBeReadLeavesItsTableEmpty) {
  for (const auto& c : kEmptyingCases) {
    SkedFolder db;
    db.Write("stations.txt", "AMDERMA,1,AMD\n");
    db.Write("freq.txt", kFreqFile);
    db.Write("schedule.txt", kScheduleFile);
    Fill(db);
    ASSERT_GT(
        db.reader.StatCount * db.reader.FreqCount * db.reader.AllFreqCount * db.reader.ProdCount,
        0);
    c.reread(db);
    const CSkedRead& r = db.reader;
    EXPECT_EQ(r.StatCount, 0) << c.what;
    EXPECT_EQ(r.FreqCount, 0) << c.what;
    EXPECT_EQ(r.AllFreqCount, 0) << c.what;
    EXPECT_EQ(r.ProdCount, 0) << c.what;
    EXPECT_TRUE(AllEmpty(r.Stations) && AllEmpty(r.StatStatName) && AllEmpty(r.StatStatId) &&
                AllEmpty(r.StatStatRegion))
        << c.what;
    EXPECT_TRUE(AllEmpty(r.Frequencies) && AllEmpty(r.AllFrequencies) && AllEmpty(r.Products))
        << c.what;
    EXPECT_EQ(db.warnings.str(), "") << c.what;
  }
}

TEST(SkedRead, AnEmptyIdentifierEmptiesTheStationTables) {
  SkedFolder db;
  db.Write("freq.txt", kFreqFile);
  db.Write("schedule.txt", kScheduleFile);
  Fill(db);
  ASSERT_GT(db.reader.FreqCount * db.reader.ProdCount, 0);
  db.reader.GetFrequencies("");
  db.reader.GetSked("");
  EXPECT_EQ(db.reader.FreqCount, 0);
  EXPECT_EQ(db.reader.ProdCount, 0);
  EXPECT_TRUE(AllEmpty(db.reader.Frequencies));
  EXPECT_TRUE(AllEmpty(db.reader.Products));
}

TEST(SkedRead, AFolderThatDoesNotExistGivesEmptyTables) {
  CSkedRead reader("/nonexistent-stormglass-folder/");
  reader.GetStations();
  reader.GetFrequencies("AMD");
  reader.GetAllFrequencies();
  reader.GetSked("AMD");
  EXPECT_EQ(reader.StatCount + reader.FreqCount + reader.AllFreqCount + reader.ProdCount, 0);
  EXPECT_EQ(reader.GetStationNumber("AMDERMA"), 0);
  EXPECT_EQ(reader.GetStationName("AMD"), 0);
}

TEST(SkedRead, TheFolderIsTheOneGiven) {
  const CSkedRead reader("/home/someone/nimbusrx/");
  EXPECT_EQ(reader.WorkDir, "/home/someone/nimbusrx/");
  EXPECT_EQ(reader.DefDir, reader.WorkDir);
}

// --- lookups ---

const char kLookupStations[] = "ROME,2,RMX\nROMEX,2,RMY\nAMDERMA,1,AMD\nKODIAK,4,KOD\n";

struct NumberCase {
  const char* text;
  int index;  // -1: none, the station count
};

const NumberCase kNumberCases[] = {
    {"ROME", 0},
    {"ROMEX", 1},  // an exact name first
    {"AMDERMA", 2},
    {"Amderma", -1},            // names compare with case
    {"AMDERMA (Kara Sea)", 2},  // a text holding a name
    {"XROMEXY", 0},             // the first name held, in table order
    {"KOD", -1},
    {"", -1},
};

TEST(SkedRead, GetStationNumberTriesTheExactNameBeforeANameHeldInTheText) {
  SkedFolder db;
  db.Write("stations.txt", kLookupStations);
  db.reader.GetStations();
  ASSERT_EQ(db.reader.StatCount, 4);
  for (const auto& c : kNumberCases) {
    const int expected = c.index < 0 ? db.reader.StatCount : c.index;
    EXPECT_EQ(db.reader.GetStationNumber(c.text), expected) << c.text;
  }
}

const NumberCase kNameCases[] = {
    {"RMX", 0}, {"RMY", 1}, {"AMD", 2}, {"KOD", 3}, {"AM", -1}, {"amd", -1}, {"AMDX", -1}, {"", -1},
};

TEST(SkedRead, GetStationNameFindsTheStationWithExactlyThatIdentifier) {
  SkedFolder db;
  db.Write("stations.txt", kLookupStations);
  db.reader.GetStations();
  for (const auto& c : kNameCases) {
    const int expected = c.index < 0 ? db.reader.StatCount : c.index;
    EXPECT_EQ(db.reader.GetStationName(c.text), expected) << c.text;
  }
}

}  // namespace
