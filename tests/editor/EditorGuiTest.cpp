// The schedule editor's dialog on a display with the shipped station
// database: the tree, a station's views, adding and marking broadcasts.

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "EditorGui.h"
#include "editor/Ids.h"
#include "sked/ScheduleEditorModel.h"
#include "sked/TimetableFile.h"

namespace {

std::vector<std::string> Items(wxComboBox* box) {
  std::vector<std::string> items;
  for (unsigned i = 0; i < box->GetCount(); ++i) items.push_back(box->GetString(i).ToStdString());
  return items;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TEST(EditorGui, TheWindowShowsTheRegionTreeWithItsStations) {
  EditorDialog d;
  EXPECT_EQ(d->GetTitle(), "Stormglass Scheduler 9.02");
  wxTreeCtrl* tree = d->GetTreectrl();
  EXPECT_EQ(tree->GetItemText(tree->GetRootItem()), "Regions");
  const auto regions = d.Children(tree->GetRootItem());
  EXPECT_EQ(d.Texts(regions),
            (std::vector<std::string>{"North Atlantic", "Europe", "South Atlantic", "Pacific East",
                                      "Pacific West", "Indian Ocean"}));
  ASSERT_EQ(regions.size(), 6u);
  EXPECT_EQ(d.Texts(d.Children(regions[0])),
            (std::vector<std::string>{"Boston USCG", "New Orleans USCG"}));
  EXPECT_EQ(d.Texts(d.Children(regions[1])), std::vector<std::string>{"Pinneberg DWD"});
  EXPECT_EQ(d.Texts(d.Children(regions[4])),
            (std::vector<std::string>{"Tokyo JMA", "Charleville Australia"}));
  EXPECT_EQ(d->GetUtc()->GetValue(), "0");
  EXPECT_EQ(Items(d->GetGlobalfreq()).front(), "4014");
}

TEST(EditorGui, AStationShowsItsFrequenciesAndBroadcasts) {
  EditorDialog d;
  d.SelectTree(d.Station("Cape Naval Radio"));
  EXPECT_EQ(Items(d->GetLocalfreq()), (std::vector<std::string>{"4014", "7508", "13538", "18238"}));
  EXPECT_EQ(d->GetLocalfreq()->GetSelection(), 0);
  EXPECT_EQ(d->GetStatid()->GetValue(), "ZSJ");
  EXPECT_EQ(d->GetStatname()->GetValue(), "Cape Naval Radio");
  const auto rows = d.Rows(d->GetListctrl());
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.front(), "04:30 SKED Broadcast programme of the station");
  EXPECT_EQ(d.settings.Read(timetable::kStatName), "Cape Naval Radio");
  EXPECT_EQ(d.settings.Read(timetable::kStatId), "ZSJ");
}

// The station picked last is selected in the tree and shown at start.
TEST(EditorGui, StartsWithTheLastStationPicked) {
  EditorDialog d({{"StatName", "Pinneberg DWD"}, {"StatId", "DDK3"}});
  EXPECT_EQ(d->GetTreectrl()->GetItemText(d->GetTreectrl()->GetSelection()), "Pinneberg DWD");
  EXPECT_EQ(d->GetStatid()->GetValue(), "DDK3");
  EXPECT_EQ(d->GetStatname()->GetValue(), "Pinneberg DWD");
  EXPECT_GT(d->GetListctrl()->GetItemCount(), 0);
  EXPECT_GT(d->GetLocalfreq()->GetCount(), 0u);
}

TEST(EditorGui, PickingABroadcastAddsItAndWritesDefaultSkdAndTheMarkerMarksIt) {
  EditorDialog d;
  d.SelectTree(d.Station("Cape Naval Radio"));
  ASSERT_FALSE(std::filesystem::exists(d.working / "default.skd"));
  d.SelectRow(d->GetListctrl(), 0);
  EXPECT_EQ(d.Rows(d->GetSkedlist()),
            std::vector<std::string>{"04:30 SKED Broadcast programme of the station^ZSJ;4014"});
  EXPECT_EQ(ReadFile(d.working / "default.skd"),
            "04:30 SKED Broadcast programme of the station^ZSJ;4014\r\n");
  d.SelectRow(d->GetSkedlist(), 0);
  d.Click(ID_288);
  EXPECT_EQ(d.Rows(d->GetSkedlist()),
            std::vector<std::string>{"04:30 SKED Broadcast programme of the station^ZSJ;4014 @I2"});
  d.Click(ID_DELETE);
  EXPECT_TRUE(d.Rows(d->GetSkedlist()).empty());
  EXPECT_TRUE(d.notifier.messages.empty());
}

TEST(EditorGui, AFrequencyFromTheListOfAllShowsItsStation) {
  EditorDialog d;
  const auto all = Items(d->GetGlobalfreq());
  const auto at = std::find(all.begin(), all.end(), "8682");
  ASSERT_NE(at, all.end());
  wxCommandEvent chosen(wxEVT_COMBOBOX, ID_GLOBALFREQ);
  chosen.SetInt(static_cast<int>(at - all.begin()));
  d->GetEventHandler()->ProcessEvent(chosen);
  EXPECT_EQ(d->GetStatid()->GetValue(), "NMC");
  EXPECT_EQ(d->GetStatname()->GetValue(), "Point Reyes USCG");
  EXPECT_EQ(Items(d->GetLocalfreq()).front(), "4346");
}

// Every station of the shipped database can be browsed and every one of its
// broadcasts added, without a single message.
TEST(EditorGui, EveryShippedBroadcastCanBeAdded) {
  EditorDialog d;
  std::set<std::string> stations;
  std::ifstream stationFile(kShippedDatabase + "stations.txt");
  for (std::string line; std::getline(stationFile, line);)
    if (!line.empty()) stations.insert(line.substr(line.rfind(',') + 1));
  std::size_t scheduled = 0;
  std::ifstream scheduleFile(kShippedDatabase + "schedule.txt");
  for (std::string line; std::getline(scheduleFile, line);)
    if (!line.empty()) ++scheduled;
  std::set<std::string> browsed;
  std::size_t broadcasts = 0;
  for (const wxTreeItemId& region : d.Children(d->GetTreectrl()->GetRootItem()))
    for (const wxTreeItemId& station : d.Children(region)) {
      d.SelectTree(station);
      browsed.insert(d->GetStatid()->GetValue().ToStdString());
      const int rows = d->GetListctrl()->GetItemCount();
      for (int row = 0; row < rows; ++row) d.SelectRow(d->GetListctrl(), row);
      broadcasts += static_cast<std::size_t>(rows);
      EXPECT_EQ(static_cast<std::size_t>(d->GetSkedlist()->GetItemCount()), broadcasts)
          << d->GetStatname()->GetValue();
    }
  EXPECT_EQ(browsed, stations);
  EXPECT_EQ(broadcasts, scheduled);
  EXPECT_TRUE(d.notifier.messages.empty()) << d.notifier.messages.front();
  EXPECT_EQ(timetable::ParseTimetable(ReadFile(d.working / "default.skd"), 0.0f).size(),
            broadcasts);
}

}  // namespace
