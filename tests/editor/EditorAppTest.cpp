// The schedule editor program: started in this process on a display (run
// under xvfb-run -a) with a temporary HOME, used, closed; and its command
// line run as a separate process.

#include <gtest/gtest.h>
#include <wx/listctrl.h>
#include <wx/log.h>
#include <wx/timer.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "app/Spawn.h"
#include "editor/CSkedDlg.h"
#include "editor/Tabula.h"
#include "support/TempFolder.h"

namespace {

// Runs `act` on the editor's dialog once it shows modally.
class WhenDialogShows : public wxTimer {
 public:
  explicit WhenDialogShows(std::function<void(CSkedDlg&)> act) : act_(std::move(act)) { Start(50); }
  void Notify() override {
    for (wxWindow* window : wxTopLevelWindows) {
      auto* dialog = dynamic_cast<CSkedDlg*>(window);
      if (dialog && dialog->IsModal()) {
        Stop();
        act_(*dialog);
        return;
      }
    }
  }

 private:
  std::function<void(CSkedDlg&)> act_;
};

// A user who starts the editor before the receiver: the station database is
// copied into HOME/nimbusrx/, "default.skd" goes to the receiver's working
// folder, the station picked is remembered, and closing the dialog ends the
// program with status 0.
TEST(Tabula, StartsBrowsesWritesTheWorkingFolderAndEndsWhenTheDialogCloses) {
  ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under xvfb-run -a";
  TempFolder home;
  TempFolder working;
  home.Write(".NIMBUSRX", "DefaultDirectory=" + working.Prefix() + "\n");
  setenv("HOME", home.path().c_str(), 1);
  setenv("STORMGLASS_DATA", SG_BINARY_DIR "/data", 1);
  setenv("TZ", "UTC", 1);
  tzset();

  auto* app = new Tabula;
  wxApp::SetInstance(app);
  static char name[] = "tabula";
  static char* argv[] = {name, nullptr};
  int argc = 1;
  ASSERT_TRUE(wxEntryStart(argc, argv));
  delete wxLog::SetActiveTarget(new wxLogStderr);
  ASSERT_TRUE(wxTheApp->CallOnInit());
  EXPECT_EQ(app->frame->GetTitle(), "Scheduler");
  EXPECT_EQ(app->DefDir, working.Prefix());
  EXPECT_TRUE(std::filesystem::exists(home / "nimbusrx/stations.txt"));

  std::string title;
  bool closed = false;
  {
    WhenDialogShows act([&](CSkedDlg& dialog) {
      title = dialog.GetTitle().ToStdString();
      wxTreeCtrl* tree = dialog.GetTreectrl();
      wxTreeItemIdValue regions;
      wxTreeItemIdValue stations;
      const wxTreeItemId northAtlantic = tree->GetFirstChild(tree->GetRootItem(), regions);
      tree->SelectItem(tree->GetFirstChild(northAtlantic, stations));
      dialog.GetListctrl()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
      closed = dialog.Close();
    });
    EXPECT_EQ(wxTheApp->MainLoop(), 0);
  }
  EXPECT_TRUE(closed);
  EXPECT_EQ(title, "Stormglass Scheduler 9.02");
  EXPECT_EQ(working.Read("default.skd"), "02:30 TEST Test chart^NMF;4235\r\n");
  EXPECT_EQ(wxTheApp->OnExit(), 0);
  wxEntryCleanup();

  const std::string settings = home.Read(".NIMBUSRX");
  EXPECT_NE(settings.find("StatName=Boston USCG"), std::string::npos) << settings;
  EXPECT_NE(settings.find("StatId=NMF"), std::string::npos) << settings;
}

TEST(Tabula, TellsItsVersionAndOptions) {
  EXPECT_EQ(Capture(SG_TABULA " --version"), "tabula " SG_VERSION "\n");
  const std::string help = Capture(SG_TABULA " --help");
  EXPECT_NE(help.find("--version"), std::string::npos) << help;
  EXPECT_NE(help.find("default.skd"), std::string::npos) << help;
  // Refused before the toolkit starts, display or not.
  EXPECT_EQ(std::system("DISPLAY= " SG_TABULA " --bogus 2>/dev/null"), 2 << 8);
}

}  // namespace
