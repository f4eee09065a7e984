// The reader's tables have fixed sizes: a longer file is read up to the
// size, never past it, and the cut is reported once.

#include <gtest/gtest.h>

#include <string>

#include "SkedFixture.h"
#include "sked/CSkedRead.h"

namespace {

struct LimitCase {
  const char* file;
  int limit;
  bool oneStation;  // the table holds the lines of one station only
  // Line n of the file, one the operation collects.
  std::string (*line)(int n);
  // Reads the file into its table; returns the count and the last entry.
  int (*read)(CSkedRead& reader, std::string& last);
};

std::string StationLine(int n) {
  return "STATION " + std::to_string(n) + ",1,S" + std::to_string(n) + "\n";
}
std::string FreqLine(int n) {
  return "AMD," + std::to_string(2000 + n) + "\n";
}
std::string ScheduleLine(int n) {
  return "AMD," + std::to_string(10 + n % 10) + ":00,SA,Chart " + std::to_string(n) + "\r\n";
}

int ReadStations(CSkedRead& r, std::string& last) {
  r.GetStations();
  last = r.StatCount > 0 ? r.Stations[r.StatCount - 1] : "";
  return r.StatCount;
}
int ReadFrequencies(CSkedRead& r, std::string& last) {
  r.GetFrequencies("AMD");
  last = r.FreqCount > 0 ? r.Frequencies[r.FreqCount - 1] : "";
  return r.FreqCount;
}
int ReadAllFrequencies(CSkedRead& r, std::string& last) {
  r.GetAllFrequencies();
  last = r.AllFreqCount > 0 ? r.AllFrequencies[r.AllFreqCount - 1] : "";
  return r.AllFreqCount;
}
int ReadSked(CSkedRead& r, std::string& last) {
  r.GetSked("AMD");
  last = r.ProdCount > 0 ? r.Products[r.ProdCount - 1] : "";
  return r.ProdCount;
}

const LimitCase kLimitCases[] = {
    {"stations.txt", 200, false, StationLine, ReadStations},
    {"freq.txt", 50, true, FreqLine, ReadFrequencies},
    {"freq.txt", 1000, false, FreqLine, ReadAllFrequencies},
    {"schedule.txt", 200, true, ScheduleLine, ReadSked},
};

// A file of `lines` collected lines; for one station's lines, another
// station's line after each, which must neither count nor cut the file.
std::string FileOf(const LimitCase& c, int lines) {
  std::string bytes;
  for (int n = 1; n <= lines; ++n) {
    bytes += c.line(n);
    if (c.oneStation) bytes += "OTHER,9999,X,Y\n";
  }
  return bytes;
}

std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(SkedLimits, AFileThatFitsItsTableIsReadWholeWithoutAWord) {
  for (const auto& c : kLimitCases) {
    SkedFolder db;
    db.Write(c.file, FileOf(c, c.limit));
    std::string last;
    EXPECT_EQ(c.read(db.reader, last), c.limit) << c.file;
    EXPECT_EQ(last, c.line(c.limit)) << c.file;
    EXPECT_EQ(db.warnings.str(), "") << c.file;
  }
}

TEST(SkedLimits, ALongerFileStopsAtTheTableSizeAndSaysSoOnce) {
  for (const auto& c : kLimitCases) {
    for (const int extra : {1, 7}) {
      SkedFolder db;
      db.Write(c.file, FileOf(c, c.limit + extra));
      std::string last;
      EXPECT_EQ(c.read(db.reader, last), c.limit) << c.file << " +" << extra;
      EXPECT_EQ(last, c.line(c.limit)) << c.file << " +" << extra;
      const std::string said = db.warnings.str();
      EXPECT_EQ(Occurrences(said, "\"" + std::string(c.file) + "\" was cut"), 1u)
          << c.file << " +" << extra << ": " << said;
      EXPECT_EQ(Occurrences(said, "\n"), 1u) << said;
    }
  }
}

}  // namespace
