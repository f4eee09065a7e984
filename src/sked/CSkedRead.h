#pragma once
// The station database reader: the weather-fax stations ("stations.txt"),
// their frequencies ("freq.txt") and their broadcast timetables
// ("schedule.txt"), read from one folder. The receiver fills its station and
// frequency boxes from it and finds a station's other frequencies for an
// unattended reception; the schedule editor browses all of it.
//
// Each read operation opens its file, reads it from the start into one fixed
// table, sets that table's count and closes the file; nothing is cached and
// the tables are valid until the next call of the same operation. A missing
// or unreadable file leaves the table empty with a count of 0.
//
// The files are plain bytes, one record per line, fields separated by commas:
//   stations.txt   name,region,identifier       e.g. "AMDERMA,1,AMD"
//   freq.txt       identifier,kilohertz         e.g. "AMD,8.0"
//   schedule.txt   identifier,HH:MM,code,description (UTC; the description
//                  may hold further commas)
// Lines may end in LF or CR LF, and the last line needs no line end.
//
// The tables keep each line as read, line end included; the field operations
// take such a line and return the field without the line end. A file holding
// more lines than a table has entries is read up to the table's size and
// reported once on the warnings stream (standard error unless given).

#include <array>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

class CSkedRead {
 public:
  // `folder` is where the three files are, ending in "/" (the programs pass
  // HOME + "/nimbusrx/").
  explicit CSkedRead(std::string folder);
  CSkedRead(std::string folder, std::ostream& warnings);
  virtual ~CSkedRead() = default;

  // Fills the four station tables from "stations.txt" and sets `StatCount`.
  // A line without two commas, or with an empty name or identifier, is not
  // a station and is skipped.
  void GetStations();
  // Fills `Frequencies` with the "freq.txt" lines of the station whose
  // identifier is `id` (the text before the first comma, compared exactly),
  // in file order, and sets `FreqCount`. An empty `id` collects nothing.
  void GetFrequencies(const std::string& id);
  // Fills `AllFrequencies` with every line of "freq.txt" and sets
  // `AllFreqCount`.
  void GetAllFrequencies();
  // Fills `Products` with the "schedule.txt" lines of the station `id`
  // (first field compared exactly), in file order, and sets `ProdCount`.
  // An empty `id` collects nothing and opens no file.
  void GetSked(const std::string& id);

  // The frequency text (kilohertz) of a "freq.txt" line.
  static std::string GetFreq(std::string_view line);
  // The time, the product code and the description of a "schedule.txt"
  // line. The description runs to the end of the line, commas included.
  static std::string GetTime(std::string_view line);
  static std::string GetProductCode(std::string_view line);
  static std::string GetProduct(std::string_view line);

  // The index of the station named exactly `text`; failing that, of the
  // first station whose name occurs in `text`; `StatCount` when none does.
  int GetStationNumber(std::string_view text) const;
  // The index of the first station whose identifier is exactly `id`;
  // `StatCount` when there is none.
  int GetStationName(std::string_view id) const;

  static constexpr int kMaxStations = 200;
  static constexpr int kMaxStationFrequencies = 50;
  static constexpr int kMaxAllFrequencies = 1000;
  static constexpr int kMaxProducts = 200;

  std::string WorkDir;  // the database folder chosen at construction
  std::string DefDir;   // the folder the files are read from: WorkDir
  // Entry i of the four station tables describes the same station.
  std::array<std::string, kMaxStations> Stations;  // each line as read
  std::array<std::string, kMaxStations> StatStatId;
  std::array<std::string, kMaxStations> StatStatName;
  std::array<std::string, kMaxStations> StatStatRegion;         // one character: the region code
  std::array<std::string, kMaxStationFrequencies> Frequencies;  // lines of one station
  std::array<std::string, kMaxAllFrequencies> AllFrequencies;   // every line
  std::array<std::string, kMaxProducts> Products;               // lines of one station
  int ProdCount = 0;
  int FreqCount = 0;
  int AllFreqCount = 0;
  int StatCount = 0;

 private:
  // Empties `table`, then stores each line of `file` that `belongs` accepts,
  // up to the table's size; returns how many were stored.
  template <std::size_t N>
  int FillTable(const char* file, std::array<std::string, N>& table, const char* what,
                const std::function<bool(std::string_view line)>& belongs);
  // The lines of `file` whose first field is exactly `id`.
  template <std::size_t N>
  int FillStationTable(const char* file, std::array<std::string, N>& table, const char* what,
                       const std::string& id);
  void WarnCut(const char* file, std::size_t limit, const char* what) const;

  std::ostream& warnings_;
};
