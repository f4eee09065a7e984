// The real tabula, started as a user would start it and closed with its
// dialog's close box. Needs a display (run under xvfb-run -a) and xdotool.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "CloseBox.h"
#include "app/Spawn.h"
#include "support/TempFolder.h"

namespace {

bool RefusedByTheDisplay(const std::string& stderrText) {
  return stderrText.find("without a display connection") != std::string::npos ||
         stderrText.find("Unable to initialize GTK+") != std::string::npos ||
         stderrText.find("cannot open display") != std::string::npos;
}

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
  // The X server here now and then refuses a connection that arrives while
  // another client connects; such a start is the test bench's failure, not
  // tabula's, and is tried again.
  std::unique_ptr<Process> started;
  for (int attempt = 1;; ++attempt) {
    started = std::make_unique<Process>(SG_TABULA, std::vector<std::string>{},
                                        std::map<std::string, std::string>{
                                            {"HOME", home.path().string()},
                                            {"STORMGLASS_DATA", SG_BINARY_DIR "/data"},
                                            {"GTK_OVERLAY_SCROLLING", "0"}},
                                        home / "stderr");
    ASSERT_TRUE(WaitFor(
        [&] {
          return !WindowsTitled(*started, "Stormglass Scheduler 9.02").empty() ||
                 !started->Running();
        },
        60000))
        << home.Read("stderr");
    if (started->Running() || attempt == 3 || !RefusedByTheDisplay(home.Read("stderr"))) break;
  }
  Process& tabula = *started;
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
