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

#include "CorvoRun.h"

namespace {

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
  const std::string folder = home.path().string() + "/nimbusrx/";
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
  EXPECT_EQ(s["WD"], home.path().string() + "/nimbusrx/");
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

// A picture named on the command line that will not load: its box is open
// when the operating system stops the program, which still closes normally,
// and the picture is not offered again at the next start.
TEST_F(CorvoRun, TerminatingWhileTheStartUpBoxIsOpenClosesNormally) {
  home.Write("bad.dib", std::string(100, 'x'));
  auto corvo = StartAndWait({home / "bad.dib"});
  ASSERT_TRUE(corvo->Running()) << home.Read("stderr");
  Terminate(*corvo);
  for (const auto& [key, value] : Settings()) EXPECT_NE(value, home / "bad.dib") << key;
}

TEST_F(CorvoRun, TheCommandLineIsCheckedBeforeAnythingStarts) {
  EXPECT_NE(Capture(kCorvo + " --help").find("Usage: corvo"), std::string::npos);
  Process wrong(kCorvo, {"--no-such-option"}, {{"HOME", home.path().string()}}, home / "stderr");
  EXPECT_EQ(wrong.Wait(10000), std::optional<int>(2));
  EXPECT_NE(home.Read("stderr").find(
                "corvo: The following argument was not expected: --no-such-option\nUsage: corvo "),
            std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(home / ".NIMBUSRX"));
}
