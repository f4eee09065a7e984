// "AutoS&chedule": the dialog with a "default.skd" fixture, its checks, and
// unattended operation started and stopped by the command.

#include <gtest/gtest.h>
#include <wx/listctrl.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include <regex>

#include "../support/TempFolder.h"
#include "GuiSupport.h"
#include "app/Ids.h"
#include "app/WxText.h"
#include "app/corvoApp.h"
#include "app/corvoFrame.h"
#include "app/sked/CAddEntry.h"
#include "app/sked/CSked.h"
#include "common/SettingsKeys.h"
#include "reception/CReception.h"

namespace {

corvoFrame& Frame() {
  return *App().GetMainFrame();
}

std::string Folder() {
  std::string folder = PathFromWx(App().DefDir);
  if (folder.back() != '/') folder += '/';
  return folder;
}

void Command(int id) {
  wxCommandEvent command(wxEVT_MENU, id);
  Frame().GetEventHandler()->ProcessEvent(command);
}

bool Checked(int id) {
  wxUpdateUIEvent update(id);
  Frame().GetEventHandler()->ProcessEvent(update);
  return update.GetChecked();
}

class AutoSchedule : public ::testing::Test {
 protected:
  void SetUp() override {
    Messages().messages.clear();
    duration_ = App().config->Read(keys::TimerDUR);
  }
  void TearDown() override {
    if (Frame().reception->TimerActive) Frame().reception->StopUnattended();
    App().config->Write(keys::TimerDUR, duration_);
    for (const char* name : {"default.skd", "DEFAULT.SKD"}) std::remove((Folder() + name).c_str());
  }
  void WriteDefault(const std::string& bytes) {
    std::ofstream(Folder() + "default.skd", std::ios::binary) << bytes;
  }

 private:
  std::string duration_;
};

}  // namespace

TEST_F(AutoSchedule, OpensWithDefaultSkdRefusesABadDurationAndStarts) {
  WriteDefault("11:30 QAD SURFACE ANALYSIS^NMC;8682.0 @I5\r\n17:00 ROMA;8146.6 @I5\r\n");
  WhenModal<CSked> answer([](CSked& dialog) {
    if (dialog.GetDuration()->GetValue() != "10") {
      EXPECT_EQ(dialog.GetTitle(), "Schedule fax reception");
      EXPECT_EQ(dialog.GetListctrl()->GetItemCount(), 2);
      EXPECT_EQ(dialog.GetFilename()->GetValue(), "default.skd");
      EXPECT_EQ(dialog.GetStatus()->GetValue(), "ACTIVE");
      dialog.GetDuration()->SetValue("2000");
      ClickButton(dialog, wxID_OK);  // refused: the dialog stays
      dialog.GetDuration()->SetValue("10");
      return false;
    }
    ClickButton(dialog, wxID_OK);
    return true;
  });
  Command(ID_AUTOSCHEDULE);
  EXPECT_EQ(answer.runs, 2);
  EXPECT_EQ(Messages().messages,
            (std::vector<std::string>{
                "Invalid Value for the maximum duration - Must be 0 to 1440 minutes",
                "AutoSchedule started"}));
  EXPECT_TRUE(Frame().reception->TimerActive);
  EXPECT_TRUE(Checked(ID_AUTOSCHEDULE));
  EXPECT_EQ(App().config->Read(keys::TimerDUR), "10");
  const std::string pending = FromWx(Frame().GetStatusBar()->GetStatusText(3));
  EXPECT_TRUE(std::regex_match(pending, std::regex(R"(\d{1,2}:\d{1,2}:30)"))) << pending;

  // The command again stops unattended operation without a dialog.
  WhenModal<CSked> none([](CSked&) { return true; }, 500);
  Command(ID_AUTOSCHEDULE);
  EXPECT_EQ(none.runs, 0);
  EXPECT_FALSE(Frame().reception->TimerActive);
  EXPECT_FALSE(Checked(ID_AUTOSCHEDULE));
}

TEST_F(AutoSchedule, AnEmptyTimetableSaysSoAndStaysOff) {
  WriteDefault("");
  WhenModal<CSked> answer([](CSked& dialog) {
    ClickButton(dialog, wxID_OK);
    return true;
  });
  Command(ID_AUTOSCHEDULE);
  ASSERT_EQ(answer.runs, 1);
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_NE(Messages().messages[0], "AutoSchedule started");
  EXPECT_FALSE(Frame().reception->TimerActive);
}

TEST_F(AutoSchedule, AMissingDefaultSkdIsSaidWhileTheDialogOpens) {
  WhenModal<CSked> answer([](CSked& dialog) {
    EXPECT_EQ(dialog.GetListctrl()->GetItemCount(), 0);
    ClickButton(dialog, wxID_CANCEL);
    return true;
  });
  Command(ID_AUTOSCHEDULE);
  EXPECT_EQ(Messages().messages, std::vector<std::string>{" Could not open file !"});
  EXPECT_FALSE(Frame().reception->TimerActive);
}

TEST_F(AutoSchedule, AddEntryStaysOpenUntilItsFieldsPass) {
  RecordingNotifier said;
  CAddEntry entry(&Frame(), wxID_ANY, "Add Entry", wxPoint(50, 50), said);
  WhenModal<CAddEntry> answer([](CAddEntry& dialog) {
    dialog.GetHh()->SetValue("7");
    dialog.GetMm()->SetValue("60");
    dialog.GetDescr()->SetValue("ROMA");
    dialog.GetFreq()->SetValue("8146.6");
    ClickButton(dialog, wxID_OK);  // refused
    dialog.GetMm()->SetValue("5");
    ClickButton(dialog, wxID_OK);
    return true;
  });
  ASSERT_EQ(entry.ShowModal(), wxID_OK);
  EXPECT_EQ(said.messages, std::vector<std::string>{"Invalid Value for Minutes"});
  EXPECT_EQ(entry.Entry(), "07:05 ROMA;8146.6 @I5");
}
