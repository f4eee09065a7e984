#pragma once
// The real corvo started from a test with an empty temporary HOME, the
// start-up pauses skipped. Needs a display (run under xvfb-run -a) and
// xdotool.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "GtkPrintBackends.h"
#include "Spawn.h"
#include "support/TempFolder.h"

inline const std::string kCorvo = SG_BINARY_DIR "/src/app/corvo";

class CorvoRun : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(std::filesystem::exists(kCorvo)) << kCorvo;
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under xvfb-run -a";
    ASSERT_FALSE(Capture("command -v xdotool").empty()) << "xdotool is needed";
  }

  // `environment` adds to or overrides the test's own variables.
  std::unique_ptr<Process> Start(const std::vector<std::string>& args = {},
                                 const std::string& log = "stderr",
                                 const std::map<std::string, std::string>& environment = {}) {
    std::map<std::string, std::string> variables{{"HOME", home.path().string()},
                                                 {"STORMGLASS_FAST_START", "1"},
                                                 {"STORMGLASS_DATA", ""},
                                                 {"GTK_OVERLAY_SCROLLING", "0"},
                                                 {"XDG_CONFIG_HOME",
                                                  LimitGtkPrintingToFiles(home.path()).string()}};
    for (const auto& [name, value] : environment) variables[name] = value;
    return std::make_unique<Process>(kCorvo, args, variables, home / log);
  }

  // The main window's X id once it is on screen, or "".
  // The X ids of the process's main windows on screen (tests may run side by
  // side on one display). Asked at most every 200 ms: each question is a new
  // connection to the X server.
  static std::vector<std::string> MainWindows(const Process& corvo) {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    std::istringstream ids(Capture("xdotool search --all --onlyvisible --pid " +
                                   std::to_string(corvo.Pid()) +
                                   " --name '^Stormglass 9[.]04c USB' 2>/dev/null"));
    std::vector<std::string> windows;
    for (std::string line; std::getline(ids, line);)
      if (!line.empty()) windows.push_back(line);
    return windows;
  }

  // The X server here now and then refuses a connection that arrives while
  // another client connects ("Unable to initialize GTK+"); such a start is
  // the test bench's failure, not corvo's, and is tried again.
  std::unique_ptr<Process> StartAndWait(
      const std::vector<std::string>& args = {},
      const std::map<std::string, std::string>& environment = {}) {
    for (int attempt = 1;; ++attempt) {
      auto corvo = Start(args, "stderr", environment);
      EXPECT_TRUE(WaitFor([&] { return !MainWindows(*corvo).empty() || !corvo->Running(); }, 60000))
          << "no main window; stderr:\n"
          << home.Read("stderr");
      if (!corvo->Running() && attempt < 3 &&
          home.Read("stderr").find("Unable to initialize GTK+") != std::string::npos)
        continue;
      // The recent files and the start document come last: let them finish.
      WaitFor([] { return false; }, 1500);
      return corvo;
    }
  }

  // Ends corvo the way a service manager would and expects a clean exit.
  void Terminate(Process& corvo, int signalNumber = SIGTERM) {
    corvo.Signal(signalNumber);
    const std::optional<int> status = corvo.Wait(30000);
    ASSERT_TRUE(status.has_value())
        << "corvo did not end; signal " << corvo.signalled << "; stderr:\n"
        << home.Read("stderr");
    EXPECT_EQ(*status, 0) << home.Read("stderr");
  }

  std::map<std::string, std::string> Settings() const {
    std::map<std::string, std::string> values;
    std::istringstream in(home.Read(".NIMBUSRX"));
    for (std::string line; std::getline(in, line);) {
      const auto eq = line.find('=');
      if (eq != std::string::npos) values[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return values;
  }

  void WriteSettings(const std::string& text) const { home.Write(".NIMBUSRX", text); }

  TempFolder home;
};
