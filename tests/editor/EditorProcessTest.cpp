// The real tabula, started as a user would start it and closed with its
// dialog's close box. Needs a display (run under xvfb-run -a) and xdotool.

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "CloseBox.h"
#include "app/Spawn.h"
#include "support/TempFolder.h"

namespace {

// The process's windows titled exactly `title`.
std::vector<unsigned long> WindowsTitled(const Process& tabula, const std::string& title) {
  std::istringstream ids(
      Capture("xdotool search --pid " + std::to_string(tabula.Pid()) + " --name '' 2>/dev/null"));
  std::vector<unsigned long> windows;
  for (std::string line; std::getline(ids, line);)
    if (!line.empty() && Capture("xdotool getwindowname " + line) == title + "\n")
      windows.push_back(std::stoul(line));
  return windows;
}

TEST(TabulaProcess, ClosingTheDialogEndsTheProgramWithStatusZeroAndTheStationKept) {
  ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under xvfb-run -a";
  ASSERT_FALSE(Capture("command -v xdotool").empty()) << "xdotool is needed";
  TempFolder home;
  // The identifier is put right from the station database at start.
  home.Write(".NIMBUSRX", "StatName=Boston USCG\nStatId=WRONG\n");
  Process tabula(SG_TABULA, {},
                 {{"HOME", home.path().string()},
                  {"STORMGLASS_DATA", SG_BINARY_DIR "/data"},
                  {"GTK_OVERLAY_SCROLLING", "0"}},
                 home / "stderr");
  ASSERT_TRUE(WaitFor(
      [&] {
        return !WindowsTitled(tabula, "Stormglass Scheduler 9.02").empty() || !tabula.Running();
      },
      60000))
      << home.Read("stderr");
  ASSERT_TRUE(tabula.Running()) << home.Read("stderr");
  const std::vector<unsigned long> dialog = WindowsTitled(tabula, "Stormglass Scheduler 9.02");
  ASSERT_EQ(dialog.size(), 1u);
  // A close box pressed while the window is still being set up can go
  // unheard, by a user too: press it again then.
  std::optional<int> status;
  for (int press = 0; press < 5 && !status; ++press) {
    ASSERT_TRUE(PressCloseBox(dialog.front()));
    status = tabula.Wait(3000);
  }
  ASSERT_TRUE(status.has_value()) << "tabula did not end; stderr:\n" << home.Read("stderr");
  EXPECT_EQ(*status, 0) << home.Read("stderr");
  const std::string settings = home.Read(".NIMBUSRX");
  EXPECT_NE(settings.find("StatName=Boston USCG"), std::string::npos) << settings;
  EXPECT_NE(settings.find("StatId=NMF"), std::string::npos) << settings;
}

}  // namespace
