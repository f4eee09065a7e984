// The real corvo, started as a user starts it, with an empty temporary HOME.
// Needs a display (run under xvfb-run -a) and xdotool.

#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <thread>

#include "Spawn.h"
#include "TempFolder.h"

namespace {

const std::string kCorvo = SG_BINARY_DIR "/src/app/corvo";

// A 1280-wide 8-bit grey bitmap, as the receiver writes them.
void WriteGreyBitmap(const std::string& path, int height) {
  const uint32_t width = 1280, pixels = width * static_cast<uint32_t>(height);
  std::string b = "BM";
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) b += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  auto u16 = [&](uint16_t v) {
    b += static_cast<char>(v & 0xFF);
    b += static_cast<char>(v >> 8);
  };
  u32(1078 + pixels);
  u32(0);
  u32(1078);
  u32(40);
  u32(width);
  u32(static_cast<uint32_t>(height));
  u16(1);
  u16(8);
  u32(0);
  u32(pixels);
  u32(0);
  u32(0);
  u32(256);
  u32(256);
  for (int i = 0; i < 256; ++i) b += std::string{char(i), char(i), char(i), 0};
  for (uint32_t i = 0; i < pixels; ++i) b += static_cast<char>(i % 251);
  std::ofstream(path, std::ios::binary) << b;
}

class CorvoRun : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(std::filesystem::exists(kCorvo)) << kCorvo;
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under xvfb-run -a";
    ASSERT_FALSE(Capture("command -v xdotool").empty()) << "xdotool is needed";
  }

  std::unique_ptr<Process> Start(const std::vector<std::string>& args = {},
                                 const std::string& log = "stderr") {
    return std::make_unique<Process>(
        kCorvo, args,
        std::map<std::string, std::string>{{"HOME", home.Path()},
                                           {"STORMGLASS_FAST_START", "1"},
                                           {"STORMGLASS_DATA", ""},
                                           {"GTK_OVERLAY_SCROLLING", "0"}},
        home / log);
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
  std::unique_ptr<Process> StartAndWait(const std::vector<std::string>& args = {}) {
    for (int attempt = 1;; ++attempt) {
      auto corvo = Start(args);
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

}  // namespace

TEST_F(CorvoRun, AFreshUserStartsAtTenTenWithTheDefaultSize) {
  auto corvo = StartAndWait();
  const std::vector<std::string> windows = MainWindows(*corvo);
  ASSERT_EQ(windows.size(), 1u);
  const std::string window = windows[0];
  std::string geometry;
  WaitFor(
      [&] {
        geometry = Capture("xdotool getwindowgeometry --shell " + window);
        return geometry.find("X=10\nY=10\n") != std::string::npos;
      },
      10000);
  EXPECT_NE(geometry.find("X=10\nY=10\nWIDTH=600\nHEIGHT=400"), std::string::npos) << geometry;

  auto s = Settings();
  const std::string folder = home.Path() + "/nimbusrx/";
  EXPECT_EQ(s["WD"], folder);
  EXPECT_EQ(s["DefaultDirectory"], folder);
  // The position is written when the frame moves; a fresh start may not move it.
  EXPECT_EQ(s.count("PTX") ? s["PTX"] : "10", "10");
  EXPECT_EQ(s.count("PTY") ? s["PTY"] : "10", "10");
  EXPECT_EQ(s["CX"], "600");
  EXPECT_EQ(s["CY"], "400");
  for (const char* name : {"corvo.htb", "splash.jpg", "corvo.xpm", "Stormglass 8"})
    EXPECT_TRUE(std::filesystem::is_regular_file(folder + name)) << name;

  Terminate(*corvo);
  EXPECT_EQ(Settings()["TimerOn"], "OFF");
}

TEST_F(CorvoRun, AChosenWorkingFolderStaysAndTheProgramFolderIsRewritten) {
  WriteSettings("WD=/somewhere/old/\nDefaultDirectory=/data/faxes/\n");
  auto corvo = StartAndWait();
  auto s = Settings();
  EXPECT_EQ(s["WD"], home.Path() + "/nimbusrx/");
  EXPECT_EQ(s["DefaultDirectory"], "/data/faxes/");
  Terminate(*corvo);
}

TEST_F(CorvoRun, ASecondInstanceEndsAtOnceAndSilently) {
  auto first = StartAndWait();
  ASSERT_EQ(MainWindows(*first).size(), 1u);
  std::unique_ptr<Process> second;
  std::optional<int> status;
  const auto started = std::chrono::steady_clock::now();
  for (int attempt = 1; attempt <= 3; ++attempt) {
    second = Start({}, "stderr2");
    status = second->Wait(20000);
    if (home.Read("stderr2").find("Unable to initialize GTK+") == std::string::npos) break;
  }
  ASSERT_TRUE(status.has_value()) << "the second corvo kept running";
  EXPECT_EQ(*status, 0);
  // At once: without the start-up pauses a start takes well under a second;
  // a second instance that went on to build its windows would take longer.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
  const std::string said = home.Read("stderr2");
  EXPECT_EQ(said.find("corvo: "), std::string::npos) << said;
  EXPECT_EQ(said.find("Message"), std::string::npos) << said;
  EXPECT_TRUE(first->Running());
  EXPECT_EQ(MainWindows(*first).size(), 1u);
  Terminate(*first);
}

TEST_F(CorvoRun, RecentFilesSurviveRestartsInOrder) {
  std::string mru;
  for (int i = 1; i <= 6; ++i)
    mru += "mru" + std::to_string(i) + "=" + (home / "gone" + std::to_string(i) + ".dib") + "\n";
  WriteSettings(mru);
  for (int run = 0; run < 2; ++run) {
    auto corvo = StartAndWait();
    Terminate(*corvo);
    auto s = Settings();
    for (int i = 1; i <= 6; ++i)
      EXPECT_EQ(s["mru" + std::to_string(i)], home / "gone" + std::to_string(i) + ".dib")
          << "run " << run;
  }

  // A file named on the command line is opened and becomes the newest entry,
  // with its full path even when it was named relative to the current folder.
  WriteGreyBitmap(home / "chart.dib", 20);
  const std::string relative =
      std::filesystem::relative(home / "chart.dib", std::filesystem::current_path()).string();
  auto corvo = StartAndWait({relative});
  Terminate(*corvo);
  auto s = Settings();
  EXPECT_EQ(s["mru1"], home / "chart.dib");
  for (int i = 2; i <= 6; ++i)
    EXPECT_EQ(s["mru" + std::to_string(i)], home / "gone" + std::to_string(i - 1) + ".dib");
}

TEST_F(CorvoRun, WithoutHistoryTheWorkfileIsOpened) {
  std::filesystem::create_directories(home / "nimbusrx");
  WriteGreyBitmap(home / "nimbusrx/workfile.dib", 10);
  auto corvo = StartAndWait();
  Terminate(*corvo);
  EXPECT_EQ(Settings()["mru1"], home / "nimbusrx/workfile.dib");
}

TEST_F(CorvoRun, InterruptClosesLikeQuit) {
  WriteSettings("TimerOn=ON\n");
  auto corvo = StartAndWait();
  Terminate(*corvo, SIGINT);
  EXPECT_EQ(Settings()["TimerOn"], "OFF");
}

TEST_F(CorvoRun, TheCommandLineIsCheckedBeforeAnythingStarts) {
  EXPECT_NE(Capture(kCorvo + " --help").find("Usage: corvo"), std::string::npos);
  Process wrong(kCorvo, {"--no-such-option"}, {{"HOME", home.Path()}}, home / "stderr");
  EXPECT_EQ(wrong.Wait(10000), std::optional<int>(2));
  EXPECT_NE(home.Read("stderr").find("Unknown option --no-such-option"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(home / ".NIMBUSRX"));
}
