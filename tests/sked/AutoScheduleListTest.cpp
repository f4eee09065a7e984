// The AutoSchedule dialog's working list: loading "default.skd", the copy
// in "DEFAULT.SKD", reading and saving other files, adding and removing.

#include <gtest/gtest.h>

#include "../support/TempFolder.h"
#include "sked/AddEntry.h"
#include "sked/AutoScheduleList.h"

using timetable::AutoScheduleList;
using Entries = std::vector<std::string>;

namespace {

// Local time is UTC + 1 hour below: offset -1.
constexpr float kOffset = -1.0f;

struct Folder {
  TempFolder folder;
  AutoScheduleList list{folder.Prefix(), kOffset};
};

}  // namespace

TEST(AutoScheduleList, RefreshShowsDefaultSkdInLocalTimeAndCopiesItToDEFAULTSKD) {
  Folder f;
  f.folder.Write("default.skd", "08:00 A^NMC;8682.0\r\n23:30 B;4346.0 @I5\r\n");
  EXPECT_EQ(f.list.Refresh(), std::nullopt);
  EXPECT_EQ(f.list.Entries(), (Entries{"09:00 A^NMC;8682.0", "00:30 B;4346.0 @I5"}));
  EXPECT_EQ(f.folder.Read("DEFAULT.SKD"), "08:00 A^NMC;8682.0\r\n23:30 B;4346.0 @I5\r\n");
}

TEST(AutoScheduleList, AMissingDefaultSkdSaysSoAndLeavesTheListEmpty) {
  Folder f;
  EXPECT_EQ(f.list.Refresh(), " Could not open file !");
  EXPECT_TRUE(f.list.Entries().empty());
}

TEST(AutoScheduleList, ReadShowsAFileWithoutTouchingDEFAULTSKD) {
  Folder f;
  f.folder.Write("other.skd", "10:00 X;8000.0\n11:00 Y;8000.0\n");
  EXPECT_EQ(f.list.Read(f.folder / "other.skd"), std::nullopt);
  EXPECT_EQ(f.list.Entries(), (Entries{"11:00 X;8000.0", "12:00 Y;8000.0"}));
  EXPECT_FALSE(std::filesystem::exists(f.folder / "DEFAULT.SKD"));
  EXPECT_EQ(f.list.Read(f.folder / "missing.skd"), " Could not open file !");
  EXPECT_TRUE(f.list.Entries().empty());
}

TEST(AutoScheduleList, AddAppendsAndStopsAtTheReceiversLimit) {
  Folder f;
  EXPECT_EQ(f.list.Add("07:05 ROMA;8146.6 @I5"), std::nullopt);
  EXPECT_EQ(f.list.Add("06:00 EARLY;8146.6 @I5"), std::nullopt);
  EXPECT_EQ(f.list.Entries().back(), "06:00 EARLY;8146.6 @I5");  // not sorted
  EXPECT_EQ(f.folder.Read("DEFAULT.SKD"), "06:05 ROMA;8146.6 @I5\r\n05:00 EARLY;8146.6 @I5\r\n");
  while (f.list.Entries().size() < timetable::kTimerListSize) {
    ASSERT_EQ(f.list.Add("12:00 MORE;8146.6 @I5"), std::nullopt);
  }
  EXPECT_NE(f.list.Add("12:00 ONE TOO MANY;8146.6 @I5"), std::nullopt);
  EXPECT_EQ(f.list.Entries().size(), timetable::kTimerListSize);
}

TEST(AutoScheduleList, ClearRemovesTheSelectedRowOnceAndClearAllEmpties) {
  Folder f;
  for (const char* entry : {"01:00 A;1.0", "02:00 B;1.0", "03:00 C;1.0"}) f.list.Add(entry);
  f.list.Select(1);
  EXPECT_EQ(f.list.Clear(), std::nullopt);
  EXPECT_EQ(f.list.Entries(), (Entries{"01:00 A;1.0", "03:00 C;1.0"}));
  EXPECT_EQ(f.list.Index, -1);
  f.list.Clear();  // nothing selected any more
  EXPECT_EQ(f.list.Entries().size(), 2u);
  f.list.Select(7);  // beyond the end: the last row
  f.list.Clear();
  EXPECT_EQ(f.list.Entries(), Entries{"01:00 A;1.0"});
  EXPECT_EQ(f.list.ClearAll(), std::nullopt);
  EXPECT_TRUE(f.list.Entries().empty());
  EXPECT_EQ(f.folder.Read("DEFAULT.SKD"), "");
}

TEST(AutoScheduleList, SaveRefusesBadNamesAndAddsTheExtension) {
  Folder f;
  f.list.Add("09:15 X;8000.0 @I5");
  EXPECT_EQ(f.list.Save(""), " No File name specified, not saved!");
  EXPECT_EQ(f.list.Save(f.folder / "a;b"), " invalid characters in file name");
  EXPECT_EQ(f.list.Save(f.folder / "mine"), std::nullopt);
  EXPECT_EQ(f.folder.Read("mine.skd"), "08:15 X;8000.0 @I5\r\n");
  EXPECT_NE(f.list.Save(f.folder / "no-such-folder/x.skd"), std::nullopt);
}
