// The schedule editor's rules without its dialog: what it shows, what it
// adds, and the exact bytes of "default.skd" it leaves for the receiver.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "EditorFixture.h"
#include "sked/EditorFolders.h"

using timetable::Marker;
using timetable::ScheduleEditorModel;

namespace {

struct ZoneBytes {
  const char* zone;
  const char* offsetBox;
  const char* firstBroadcast;  // Brisbane's first row, in local time
  const char* defaultSkd;
};

const ZoneBytes kZoneBytes[] = {
    {"UTC", "0", "00:30 PBA WAVES, SWELL",
     "00:30 PBA WAVES, SWELL^ABC;18040 @I2\r\n"
     "23:15 QAD SURFACE ANALYSIS^ABC;8146.6\r\n"
     "23:15 QAD SURFACE ANALYSIS^AXI;18040\r\n"},
    // Ten hours east: the 23:15 UTC broadcast is at 09:15 local.
    {"Australia/Brisbane", "10", "09:15 QAD SURFACE ANALYSIS",
     "23:15 QAD SURFACE ANALYSIS^ABC;8146.6\r\n"
     "23:15 QAD SURFACE ANALYSIS^AXI;18040\r\n"
     "00:30 PBA WAVES, SWELL^ABC;18040 @I2\r\n"},
    // Five and a half hours east: the half hour is kept both ways.
    {"Asia/Kolkata", "5.5", "04:45 QAD SURFACE ANALYSIS",
     "23:15 QAD SURFACE ANALYSIS^ABC;8146.6\r\n"
     "23:15 QAD SURFACE ANALYSIS^AXI;18040\r\n"
     "00:30 PBA WAVES, SWELL^ABC;18040 @I2\r\n"},
};

class ZoneScopeTest : public ::testing::TestWithParam<ZoneBytes> {};

// Two broadcasts of one station with two of its frequencies, the same
// product of another station, and a marker.
TEST_P(ZoneScopeTest, DefaultSkdHoldsUtcEntriesWithStationsAndMarkers) {
  const ZoneBytes& c = GetParam();
  ZoneScope zone(c.zone);
  EditorFixture f;
  ScheduleEditorModel& model = f.Start();
  EXPECT_EQ(timetable::OffsetBoxText(model.UtcOffset()), c.offsetBox);

  model.SelectTreeItem("BRISBANE");
  ASSERT_EQ(model.Frequencies(), (std::vector<std::string>{"18040", "8146.6"}));
  EXPECT_EQ(model.Broadcasts().front(), c.firstBroadcast);
  model.SelectFrequency(1);
  EXPECT_EQ(model.AddBroadcast(f.RowOf("QAD")), std::nullopt);
  model.SelectFrequency(0);
  EXPECT_EQ(model.AddBroadcast(f.RowOf("PBA")), std::nullopt);
  const std::string beforeMark = f.DefaultSkd();
  for (int row = 0; row < static_cast<int>(model.Entries().size()); ++row)
    if (model.Entries()[row].find("PBA") != std::string::npos) model.Select(row);
  model.Mark(Marker::I288);
  EXPECT_EQ(f.DefaultSkd(), beforeMark) << "a marker alone writes nothing";

  model.SelectTreeItem("CANBERRA");
  EXPECT_EQ(model.AddBroadcast(f.RowOf("QAD")), std::nullopt);
  EXPECT_EQ(f.DefaultSkd(), c.defaultSkd);
}

INSTANTIATE_TEST_SUITE_P(Zones, ZoneScopeTest, ::testing::ValuesIn(kZoneBytes),
                         [](const auto& p) { return ZoneTestName(p.param.zone); });

class EditorTest : public ::testing::Test {
 protected:
  ZoneScope zone{"Australia/Brisbane"};
  EditorFixture f;
  ScheduleEditorModel& model = f.Start();
};

TEST_F(EditorTest, TheSameBroadcastOfTheSameStationIsAddedOnceWhateverItsFrequency) {
  model.SelectTreeItem("BRISBANE");
  const int row = f.RowOf("QAD");
  model.SelectFrequency(0);
  EXPECT_EQ(model.AddBroadcast(row), std::nullopt);
  model.SelectFrequency(1);
  EXPECT_EQ(model.AddBroadcast(row), std::nullopt);
  EXPECT_EQ(model.Entries(), (std::vector<std::string>{"09:15 QAD SURFACE ANALYSIS^ABC;18040"}));
  // An entry read from a file in other letters is the same broadcast too.
  f.working.Write("lower.skd", "23:15 qad surface analysis^abc;4000\r\n");
  ASSERT_EQ(model.Read(f.working / "lower.skd"), std::nullopt);
  EXPECT_EQ(model.AddBroadcast(row), std::nullopt);
  EXPECT_EQ(model.Entries().size(), 1u);
}

TEST_F(EditorTest, MarkersAreAddedOnceEachAndBothCanStand) {
  model.SelectTreeItem("BRISBANE");
  ASSERT_EQ(model.AddBroadcast(f.RowOf("QAD")), std::nullopt);
  model.Select(5);  // beyond the last row: the last row is meant
  model.Mark(Marker::I288);
  model.Mark(Marker::I288);
  model.Mark(Marker::I576);
  EXPECT_EQ(model.Entries(),
            (std::vector<std::string>{"09:15 QAD SURFACE ANALYSIS^ABC;18040 @I2 @I5"}));
}

TEST_F(EditorTest, DeleteClearAndMarkersChangeTheScheduleButWriteNothing) {
  model.SelectTreeItem("BRISBANE");
  ASSERT_EQ(model.AddBroadcast(f.RowOf("QAD")), std::nullopt);
  ASSERT_EQ(model.AddBroadcast(f.RowOf("PBA")), std::nullopt);
  const std::string written = f.DefaultSkd();

  model.Select(0);
  model.Mark(Marker::I576);
  model.Select(1);
  model.Delete();
  EXPECT_EQ(model.Entries(),
            (std::vector<std::string>{"09:15 QAD SURFACE ANALYSIS^ABC;18040 @I5"}));
  model.Delete();  // the selection followed the list down to its last row
  EXPECT_TRUE(model.Entries().empty());
  model.Delete();  // nothing left: nothing happens
  ASSERT_EQ(model.AddBroadcast(f.RowOf("PBA")), std::nullopt);
  const std::string afterAdd = f.DefaultSkd();
  model.Clear();
  EXPECT_TRUE(model.Entries().empty());
  EXPECT_EQ(model.LowerIndex, -1);
  EXPECT_EQ(f.DefaultSkd(), afterAdd);
  EXPECT_NE(afterAdd, written);
}

TEST_F(EditorTest, TheScheduleHoldsAtMost150EntriesWhenAddingAndWhenReading) {
  std::string big;
  std::string file;
  for (int i = 0; i < 151; ++i) {
    char time[6];
    std::snprintf(time, sizeof time, "%02d:%02d", i / 60 % 24, i % 60);
    big += std::string("BIG,") + time + ",C" + std::to_string(i) + ",CHART\n";
    file += std::string(time) + " C" + std::to_string(i) + " CHART^BIG;100\r\n";
  }
  f.database.Write("stations.txt", "BIGGEST,1,BIG\n");
  f.database.Write("freq.txt", "BIG,100\n");
  f.database.Write("schedule.txt", big);
  ScheduleEditorModel& fresh = f.Start();
  fresh.SelectTreeItem("BIGGEST");
  ASSERT_EQ(fresh.Broadcasts().size(), 151u);
  for (int row = 0; row < 150; ++row) ASSERT_EQ(fresh.AddBroadcast(row), std::nullopt) << row;
  const std::string full = f.DefaultSkd();
  EXPECT_EQ(fresh.AddBroadcast(150), std::string(timetable::kEditorFull));
  EXPECT_EQ(fresh.Entries().size(), 150u);
  EXPECT_EQ(f.DefaultSkd(), full);

  fresh.Clear();
  f.working.Write("many.skd", file);
  EXPECT_EQ(fresh.Read(f.working / "many.skd"), std::string(timetable::kEditorFull));
  EXPECT_EQ(fresh.Entries().size(), 150u);
  EXPECT_EQ(timetable::ParseTimetable(f.DefaultSkd(), 0.0f).size(), 150u);
}

TEST_F(EditorTest, AFileReadIsWrittenToDefaultSkdAtOnceAndSavedAlike) {
  // Sorted in Brisbane's local time, so the order survives the round trip.
  const std::string bytes =
      "20:00 A FIRST^ABC;18040 @I2\r\n23:15 QAD SURFACE ANALYSIS^ABC;8146.6\r\n"
      "no time here stays as it is\r\n";
  f.working.Write("in.skd", bytes);
  ASSERT_EQ(model.Read(f.working / "in.skd"), std::nullopt);
  EXPECT_EQ(model.Entries().front(), "06:00 A FIRST^ABC;18040 @I2");
  EXPECT_EQ(model.LowerIndex, 0);
  EXPECT_EQ(f.DefaultSkd(), bytes);
  ASSERT_EQ(model.Save(f.working / "copy"), std::nullopt);
  EXPECT_EQ(f.working.Read("copy.skd"), bytes);
}

TEST_F(EditorTest, AFileThatCannotBeReadKeepsTheSchedule) {
  model.SelectTreeItem("BRISBANE");
  ASSERT_EQ(model.AddBroadcast(0), std::nullopt);
  const auto entries = model.Entries();
  const std::string written = f.DefaultSkd();
  for (const std::string& path : {f.working / "missing.skd", f.working.path().string()}) {
    EXPECT_EQ(model.Read(path), std::string(timetable::kCouldNotOpen)) << path;
    EXPECT_EQ(model.Entries(), entries);
    EXPECT_EQ(f.DefaultSkd(), written);
  }
}

struct SaveCase {
  const char* name;
  const char* message;  // nullptr: saved
};

TEST_F(EditorTest, SavePathsAreCheckedBeforeWriting) {
  const SaveCase cases[] = {
      {"", timetable::kNoFileName},
      {"a;b.skd", timetable::kInvalidFileName},
      {"plain", nullptr},
      {"with.skd", nullptr},
  };
  for (const SaveCase& c : cases) {
    const std::string path = *c.name ? f.working / c.name : "";
    const auto result = model.Save(path);
    if (c.message) {
      EXPECT_EQ(result, std::string(c.message)) << c.name;
    } else {
      EXPECT_EQ(result, std::nullopt) << c.name;
      EXPECT_TRUE(std::filesystem::exists(timetable::SavePathWithExtension(path))) << c.name;
    }
  }
  EXPECT_FALSE(std::filesystem::exists(f.working / "a;b.skd"));
  // A folder that cannot take the file says so and writes nothing.
  EXPECT_NE(model.Save(f.working / "no/such/folder/x.skd"), std::nullopt);
}

TEST_F(EditorTest, StartUpLoadsDefaultSkdWithoutRewritingIt) {
  const std::string yesterday = "23:15 QAD SURFACE ANALYSIS^ABC;8146.6\n";  // LF only
  f.working.Write("default.skd", yesterday);
  ScheduleEditorModel& restarted = f.Start();
  EXPECT_EQ(restarted.LoadStartup(), std::nullopt);
  EXPECT_EQ(restarted.Entries(),
            (std::vector<std::string>{"09:15 QAD SURFACE ANALYSIS^ABC;8146.6"}));
  EXPECT_EQ(f.DefaultSkd(), yesterday);

  restarted.SelectTreeItem("BRISBANE");
  ASSERT_EQ(restarted.AddBroadcast(f.RowOf("PBA")), std::nullopt);
  EXPECT_EQ(f.DefaultSkd(),
            "23:15 QAD SURFACE ANALYSIS^ABC;8146.6\r\n00:30 PBA WAVES, SWELL^ABC;18040\r\n");
}

TEST_F(EditorTest, StartUpWithoutDefaultSkdStartsEmptyAndWritesNothing) {
  EXPECT_EQ(model.LoadStartup(), std::nullopt);
  EXPECT_TRUE(model.Entries().empty());
  EXPECT_FALSE(f.HasDefaultSkd());
}

TEST_F(EditorTest, RegionNodesEmptyTheBroadcastsAndStoreNoStation) {
  model.SelectTreeItem("BRISBANE");
  ASSERT_EQ(f.settings.Read(timetable::kStatId), "ABC");
  const auto frequencies = model.Frequencies();
  for (const char* node : {"Regions", "North Atlantic", "Indian Ocean"}) {
    model.SelectTreeItem(node);
    EXPECT_TRUE(model.Broadcasts().empty()) << node;
    EXPECT_EQ(model.StationName(), node);
    EXPECT_EQ(model.StationId(), "ABC") << node;
    EXPECT_EQ(model.Frequencies(), frequencies) << node;
    EXPECT_EQ(f.settings.Read(timetable::kStatId), "ABC") << node;
    EXPECT_EQ(f.settings.Read(timetable::kStatName), "BRISBANE") << node;
  }
  model.SelectTreeItem("CANBERRA");
  EXPECT_EQ(f.settings.Read(timetable::kStatId), "AXI");
  EXPECT_EQ(f.settings.Read(timetable::kStatName), "CANBERRA");
}

TEST_F(EditorTest, TheStationTreeListsEachRegionsStationsInFileOrder) {
  EXPECT_EQ(model.RegionStations(1), std::vector<std::string>{"AMDERMA"});
  EXPECT_EQ(model.RegionStations(5), (std::vector<std::string>{"BRISBANE", "CANBERRA"}));
  EXPECT_TRUE(model.RegionStations(2).empty());
}

TEST_F(EditorTest, AChosenFrequencyShowsTheStationOfItsOwnLine) {
  const auto all = model.AllFrequencies();
  ASSERT_EQ(all, (std::vector<std::string>{"18040", "8040", "8146.6", "18040", "4000"}));
  struct Case {
    int line;
    const char* id;
    const char* name;
  };
  const Case cases[] = {
      {1, "AMD", "AMDERMA"}, {0, "ABC", "BRISBANE"}, {3, "AXI", "CANBERRA"}, {4, "ZZZ", "NOWHERE"}};
  for (const Case& c : cases) {
    model.SelectGlobalFrequency(c.line);
    EXPECT_EQ(model.StationId(), c.id) << c.line;
    EXPECT_EQ(model.StationName(), c.name) << c.line;
    EXPECT_EQ(model.FrequencyIndex(), 0) << c.line;
  }
  model.SelectGlobalFrequency(1);
  EXPECT_EQ(model.Broadcasts(), std::vector<std::string>{"22:00 SKD SCHEDULE"});
  EXPECT_EQ(f.settings.Lookup("StatId"), std::nullopt) << "the tree's choice is not changed";
}

TEST_F(EditorTest, TheLastStationIsReadFromTheSettingsWithItsDefaults) {
  EXPECT_EQ(model.StationName(), "AMDERMA");
  EXPECT_EQ(model.StationId(), "AMD");
  f.settings.Store("statname", "CANBERRA");
  f.settings.Store("STATID", "AXI");
  ScheduleEditorModel& again = f.Start();
  EXPECT_EQ(again.StationName(), "CANBERRA");
  EXPECT_EQ(again.StationId(), "AXI");
}

TEST(EditorFolders, DatabaseAtHomeScheduleInTheReceiversWorkingFolder) {
  struct Case {
    const char* defaultDirectory;
    const char* working;
  };
  const Case cases[] = {{"NOWD", "/home/op/nimbusrx/"},
                        {"", "/home/op/nimbusrx/"},
                        {"/srv/fax", "/srv/fax/"},
                        {"/srv/fax/", "/srv/fax/"}};
  for (const Case& c : cases) {
    const timetable::EditorFolders folders =
        timetable::ChooseEditorFolders("/home/op", c.defaultDirectory);
    EXPECT_EQ(folders.database, "/home/op/nimbusrx/") << c.defaultDirectory;
    EXPECT_EQ(folders.working, c.working) << c.defaultDirectory;
  }
}

TEST(EditorFolders, TheOffsetBoxShowsLocalMinusUtcWithItsFraction) {
  struct Case {
    float offset;
    const char* text;
  };
  const Case cases[] = {{0.0f, "0"},    {-10.0f, "10"},   {4.0f, "-4"},       {-5.5f, "5.5"},
                        {3.5f, "-3.5"}, {-5.75f, "5.75"}, {-12.75f, "12.75"}, {9.5f, "-9.5"}};
  for (const Case& c : cases) EXPECT_EQ(timetable::OffsetBoxText(c.offset), c.text) << c.offset;
}

}  // namespace
