// corvo receiving the demo recording as a user would run it: armed from the
// command line, the recording played ten times as fast. Whatever corvo
// receives, corvo-decode makes the same picture of it.

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "CorvoRun.h"

namespace {

const std::string kDemo = SG_BINARY_DIR "/data/demo-fax.wav";

std::vector<std::string> Pictures(const std::string& folder) {
  std::vector<std::string> found;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.path().extension() == ".dib") found.push_back(entry.path().string());
  return found;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The demo picture as corvo-decode receives it at the first start tone,
// with its default demodulator or the standard one.
std::string DecodeDemo(bool standard) {
  TempFolder out;
  std::vector<std::string> args{"fax", "--start", "auto", "--quiet", "--out",
                                out.path().string(), kDemo};
  if (standard) args.insert(args.begin() + 1, {"--demodulator", "standard"});
  Process decode(SG_CORVO_DECODE, args, {}, out / "stderr");
  const std::optional<int> status = decode.Wait(60000);
  EXPECT_EQ(status, std::optional<int>(0)) << out.Read("stderr");
  const std::vector<std::string> pictures = Pictures(out.path().string());
  EXPECT_EQ(pictures.size(), 1u);
  return pictures.empty() ? std::string() : ReadFile(pictures[0]);
}

const std::string& DecodedDemo(bool standard = false) {
  static const std::string byDefault = DecodeDemo(false);
  static const std::string specified = DecodeDemo(true);
  return standard ? specified : byDefault;
}

// The rows of an 8-bit bitmap as the receiver writes it, top row first.
std::vector<std::string> RowsOf(const std::string& bitmap) {
  auto u32 = [&](std::size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(bitmap[at + i]);
    return v;
  };
  std::vector<std::string> rows;
  if (bitmap.size() < 1078 || bitmap.compare(0, 2, "BM") != 0) return rows;
  const uint32_t width = u32(18), height = u32(22), offset = u32(10);
  if (bitmap.size() != offset + static_cast<std::size_t>(width) * height) return rows;
  for (uint32_t row = height; row-- > 0;)
    rows.push_back(bitmap.substr(offset + row * width, width));
  return rows;
}

class CorvoReceives : public CorvoRun {
 protected:
  std::string Folder() const { return home / "nimbusrx"; }

  // The picture is the first rows of the whole demo picture, and not all.
  static void ExpectTheDemoCutShort(const std::string& picture) {
    const std::vector<std::string> whole = RowsOf(DecodedDemo());
    const std::vector<std::string> part = RowsOf(ReadFile(picture));
    ASSERT_GT(part.size(), 3u);
    ASSERT_LT(part.size(), whole.size());
    for (std::size_t row = 0; row < part.size(); ++row)
      ASSERT_EQ(part[row], whole[row]) << "row " << row << " of " << part.size();
  }

  // corvo armed on the demo recording, played at a tenth of its length
  // (150 s), until the picture is saved; the pictures in the folder then.
  std::vector<std::string> ReceiveTheArmedDemo() {
    auto corvo =
        StartAndWait({"--autostart", "--audio-file", kDemo}, {{"STORMGLASS_TIME_SCALE", "0.1"}});
    EXPECT_TRUE(WaitFor([&] { return !Pictures(Folder()).empty() || !corvo->Running(); }, 90000))
        << home.Read("stderr");
    Terminate(*corvo);
    return Pictures(Folder());
  }

  bool TuningScopeShown(const Process& corvo) {
    return !Capture("xdotool search --onlyvisible --pid " + std::to_string(corvo.Pid()) +
                    " --name '^Tuning Scope$' 2>/dev/null")
                .empty();
  }
};

}  // namespace

TEST_F(CorvoReceives, TheArmedDemoRecordingGivesCorvoDecodesPictureAndShowsIt) {
  ASSERT_FALSE(DecodedDemo().empty());
  const std::vector<std::string> pictures = ReceiveTheArmedDemo();
  ASSERT_EQ(pictures.size(), 1u);
  const std::string received = ReadFile(pictures[0]);
  EXPECT_EQ(received.size(), DecodedDemo().size());
  EXPECT_TRUE(received == DecodedDemo()) << "corvo and corvo-decode made different pictures";
  // The picture was opened: it heads the recent files written at exit.
  EXPECT_EQ(Settings()["mru1"], pictures[0]);
  // Without a choice stored both decode with the weak-signal demodulators.
  EXPECT_NE(received, DecodedDemo(true)) << "the default is the standard chain";
}

// A stored choice of the standard demodulators is kept and read at start;
// corvo's picture is then the one corvo-decode --demodulator standard makes,
// and not the default chain's.
TEST_F(CorvoReceives, WithTheStandardDemodulatorChosenTheDemoGivesTheStandardPicture) {
  ASSERT_FALSE(DecodedDemo(true).empty());
  ASSERT_NE(DecodedDemo(true), DecodedDemo(false));
  WriteSettings("Demodulator=STANDARD\n");
  const std::vector<std::string> pictures = ReceiveTheArmedDemo();
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_TRUE(ReadFile(pictures[0]) == DecodedDemo(true))
      << "corvo and corvo-decode --demodulator standard made different pictures";
  EXPECT_EQ(Settings()["Demodulator"], "STANDARD");
}

TEST_F(CorvoReceives, TerminatingDuringAFaxKeepsThePictureReceivedSoFar) {
  ASSERT_GT(RowsOf(DecodedDemo()).size(), 100u);
  // A fifth of real time: the picture starts 15 s into the recording, 3 s
  // after the reception does, and lasts another 17 s.
  auto corvo =
      StartAndWait({"--autostart", "--audio-file", kDemo}, {{"STORMGLASS_TIME_SCALE", "0.2"}});
  ASSERT_TRUE(WaitFor([&] { return TuningScopeShown(*corvo); }, 30000)) << home.Read("stderr");
  std::this_thread::sleep_for(std::chrono::seconds(8));
  ASSERT_TRUE(Pictures(Folder()).empty()) << "the picture ended before it was cut short";
  Terminate(*corvo);

  const std::vector<std::string> pictures = Pictures(Folder());
  ASSERT_EQ(pictures.size(), 1u) << home.Read("stderr");
  ExpectTheDemoCutShort(pictures[0]);
  // Nothing is opened while the program closes.
  EXPECT_NE(Settings()["mru1"], pictures[0]);
}

// The operating system stops the station while a message box waits for an
// answer in the middle of a fax: the box is ended, corvo closes as "Quit"
// does, with the picture received so far saved, and exits normally.
TEST_F(CorvoReceives, TerminatingWhileAMessageBoxIsOpenSavesTheFaxAndExitsCleanly) {
  ASSERT_GT(RowsOf(DecodedDemo()).size(), 100u);
  // A picture the receiver will refuse, offered as the only recent file.
  home.Write("bad.dib", std::string(100, 'x'));
  WriteSettings("mru2=" + (home / "bad.dib") + "\n");
  auto corvo =
      StartAndWait({"--autostart", "--audio-file", kDemo}, {{"STORMGLASS_TIME_SCALE", "0.2"}});
  ASSERT_TRUE(WaitFor([&] { return TuningScopeShown(*corvo); }, 30000)) << home.Read("stderr");

  // Fax > 1 (the recent file) opens it, and the refusal comes in a box: a
  // window that was not on screen before.
  const std::string pid = std::to_string(corvo->Pid());
  auto visible = [&] {
    std::istringstream ids(Capture("xdotool search --onlyvisible --pid " + pid + " --name ''"));
    return std::set<std::string>(std::istream_iterator<std::string>(ids), {});
  };
  const std::set<std::string> before = visible();
  Capture("xdotool mousemove --window " + MainWindows(*corvo).at(0) + " 100 150");
  Capture("xdotool key --clearmodifiers alt+f; sleep 1; xdotool key 1");
  ASSERT_TRUE(WaitFor(
      [&] {
        const std::set<std::string> now = visible();
        return !std::includes(before.begin(), before.end(), now.begin(), now.end());
      },
      10000))
      << "no message box appeared";
  std::this_thread::sleep_for(std::chrono::seconds(3));
  ASSERT_TRUE(Pictures(Folder()).empty()) << "the picture ended before the signal";
  Terminate(*corvo);

  const std::vector<std::string> pictures = Pictures(Folder());
  ASSERT_EQ(pictures.size(), 1u) << home.Read("stderr");
  ExpectTheDemoCutShort(pictures[0]);
  // The picture that would not load is not offered again.
  for (const auto& [key, value] : Settings()) EXPECT_NE(value, home / "bad.dib") << key;
}

// A station started by its service manager with a timetable: the entry's
// broadcast is received unattended, saved under the timetable's name and
// not opened. "TimeErr" (the system clock's error) brings the entry, a few
// minutes ahead by the system clock, to within seconds of the true time.
TEST_F(CorvoReceives, TimetableFromTheCommandLineReceivesTheEntryOnTime) {
  ASSERT_FALSE(DecodedDemo().empty());
  const std::time_t now = std::time(nullptr);
  const std::time_t entryTime = (now / 60 + 3) * 60;  // a whole minute, 2 to 3 minutes ahead
  std::tm utc{};
  gmtime_r(&entryTime, &utc);
  char entry[64];
  std::snprintf(entry, sizeof entry, "%02d:%02d DEMO CHART;8000.0 @I5\r\n", utc.tm_hour,
                utc.tm_min);
  home.Write("station.skd", entry);
  // True time = system time - TimeErr: the start (30 s before the entry)
  // comes 5 s after this.
  const long timeErr = -static_cast<long>(entryTime - 30 - now - 5);
  home.Write(".GALEWATCH", "TimeErr=" + std::to_string(timeErr) + "\n");

  auto corvo = StartAndWait({"--timetable", home / "station.skd", "--audio-file", kDemo},
                            {{"STORMGLASS_TIME_SCALE", "0.1"}});
  ASSERT_TRUE(WaitFor([&] { return !Pictures(Folder()).empty() || !corvo->Running(); }, 90000))
      << home.Read("stderr");
  Terminate(*corvo);

  const std::vector<std::string> pictures = Pictures(Folder());
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_NE(pictures[0].find("DEMO CHART"), std::string::npos) << pictures[0];
  EXPECT_TRUE(ReadFile(pictures[0]) == DecodedDemo()) << "the timetable's picture differs";
  EXPECT_NE(Settings()["mru1"], pictures[0]) << "an unattended picture is not opened";
  EXPECT_NE(home.Read("stderr").find("corvo: AutoSchedule started"), std::string::npos)
      << home.Read("stderr");
}

TEST_F(CorvoReceives, AnUnreadableTimetableIsSaidOnStandardErrorAndTheProgramGoesOn) {
  auto corvo = StartAndWait({"--timetable", home / "missing.skd"});
  ASSERT_TRUE(WaitFor([&] { return home.Read("stderr").find("missing.skd") != std::string::npos; },
                      10000))
      << home.Read("stderr");
  EXPECT_TRUE(corvo->Running());
  Terminate(*corvo);
}
