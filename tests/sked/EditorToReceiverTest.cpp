// A "default.skd" written by the schedule editor, opened by the receiver's
// AutoSchedule list: the same entries, in the same local time.

#include <gtest/gtest.h>

#include "EditorFixture.h"
#include "sked/AutoScheduleList.h"

namespace {

class EditorToReceiver : public ::testing::TestWithParam<const char*> {};

TEST_P(EditorToReceiver, TheReceiverListsTheEditorsEntriesInLocalTime) {
  ZoneScope zone(GetParam());
  EditorFixture f;
  timetable::ScheduleEditorModel& editor = f.Start();
  for (const char* station : {"BRISBANE", "CANBERRA", "AMDERMA"}) {
    editor.SelectTreeItem(station);
    for (int row = 0; row < static_cast<int>(editor.Broadcasts().size()); ++row)
      ASSERT_EQ(editor.AddBroadcast(row), std::nullopt);
  }
  ASSERT_EQ(editor.Entries().size(), 4u);

  timetable::AutoScheduleList receiver(f.working.Prefix(),
                                       timetable::UtcOffsetHours(std::time(nullptr)));
  ASSERT_EQ(receiver.Refresh(), std::nullopt);
  EXPECT_EQ(receiver.Entries(), editor.Entries());
}

INSTANTIATE_TEST_SUITE_P(Zones, EditorToReceiver,
                         ::testing::Values("UTC", "Australia/Brisbane", "Asia/Kolkata",
                                           "America/St_Johns"),
                         [](const auto& p) { return ZoneTestName(p.param); });

}  // namespace
