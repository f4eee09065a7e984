// The generator programs as a user runs them: help, the WAV they write,
// pictures through the picture library, and clear failures. Also the demo
// recording the build makes.

#include <gtest/gtest.h>
#include <sndfile.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "CaseName.h"
#include "SignalProbe.h"

namespace {

namespace fs = std::filesystem;

struct ToolRun {
  int status = -1;
  std::string out, err;
};

fs::path TempDir() {
  const auto dir = fs::temp_directory_path() / ("sg_tools_cli_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  return dir;
}

std::string Slurp(const fs::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

ToolRun Execute(const std::string& tool, const std::string& arguments) {
  const auto dir = TempDir();
  const std::string command = "'" + tool + "' " + arguments + " >'" + (dir / "out.txt").string() +
                              "' 2>'" + (dir / "err.txt").string() + "'";
  ToolRun run;
  const int raw = std::system(command.c_str());
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = Slurp(dir / "out.txt");
  run.err = Slurp(dir / "err.txt");
  return run;
}

std::string WritePgm(const std::string& name, int width, int height, unsigned char grey) {
  const auto path = TempDir() / name;
  std::ofstream out(path, std::ios::binary);
  out << "P5\n" << width << ' ' << height << "\n255\n";
  out << std::string(static_cast<size_t>(width * height), static_cast<char>(grey));
  return path.string();
}

struct Tool {
  const char* name;
  const char* path;
};
class ToolHelpTest : public ::testing::TestWithParam<Tool> {};

TEST_P(ToolHelpTest, HelpExitsCleanlyWithUsageAndCommonOptions) {
  const ToolRun run = Execute(GetParam().path, "--help");
  EXPECT_EQ(run.status, 0);
  for (const char* part : {"Usage:", "--output", "--rate", "--noise", "--offset", "--clock-ppm",
                           "--seed", "--channel", "--channel-seed"}) {
    EXPECT_NE(run.out.find(part), std::string::npos) << part;
  }
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
}

INSTANTIATE_TEST_SUITE_P(Tools, ToolHelpTest,
                         ::testing::Values(Tool{"faxgen", SG_FAXGEN}, Tool{"telexgen", SG_TELEXGEN},
                                           Tool{"navtexgen", SG_NAVTEXGEN}),
                         CaseName<Tool>);

TEST(ToolsTest, MissingOutputIsAUsageError) {
  const std::pair<const char*, std::string> calls[] = {
      {SG_FAXGEN, "'" + WritePgm("any.pgm", 4, 4, 0) + "'"}, {SG_TELEXGEN, ""}, {SG_NAVTEXGEN, ""}};
  for (const auto& [tool, arguments] : calls) {
    const ToolRun run = Execute(tool, arguments);
    EXPECT_EQ(run.status, 2) << tool;
    EXPECT_NE(run.err.find("--output"), std::string::npos) << run.err;
  }
}

// Values that make no sense for their quantity are refused before anything
// is made, naming the option.
TEST(ToolsTest, NonsenseNumbersAreUsageErrors) {
  const std::string picture = "'" + WritePgm("any.pgm", 4, 4, 0) + "'";
  const struct {
    const char* tool;
    std::string arguments;
    const char* message;
  } cases[] = {
      {SG_FAXGEN, "--lpm -120 " + picture, "--lpm: -120 is not above 0"},
      {SG_FAXGEN, "--start-seconds -5 " + picture, "--start-seconds: -5 is below 0"},
      {SG_FAXGEN, "--receiver-skew 0 " + picture, "--receiver-skew: 0 is not above 0"},
      {SG_FAXGEN, "--deviation nan " + picture, "--deviation: nan is not a finite number"},
      {SG_TELEXGEN, "--baud -50", "--baud: -50 is not above 0"},
      {SG_TELEXGEN, "--idle-after -1", "--idle-after: -1 is below 0"},
      {SG_TELEXGEN, "--rate -44100", "--rate: -44100 is not above 0"},
      {SG_NAVTEXGEN, "--shift 0", "--shift: 0 is not above 0"},
      {SG_NAVTEXGEN, "--corrupt-dx 3,-1", "--corrupt-dx: -1 is below 0"},
      {SG_NAVTEXGEN, "--seed -1", "--seed: -1 is below 0"},
      {SG_FAXGEN, "--channel bad " + picture, "--channel: no channel is called \"bad\""},
      {SG_TELEXGEN, "--channel ''", "--channel: no channel is called \"\""},
      {SG_NAVTEXGEN, "--channel ccir-moderate", "no channel is called \"ccir-moderate\""},
  };
  for (const auto& c : cases) {
    const auto wav = TempDir() / "never.wav";
    const ToolRun run = Execute(c.tool, c.arguments + " -o '" + wav.string() + "'");
    EXPECT_EQ(run.status, 2) << c.arguments;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(wav)) << c.arguments;
  }
}

// Every generator fades through the channel it is given, the same way for
// the same fading seed.
struct ShortBroadcast {
  const char* name;
  const char* path;
  std::string arguments;  // for a broadcast of a few seconds
};
class ToolChannelTest : public ::testing::TestWithParam<ShortBroadcast> {};

TEST_P(ToolChannelTest, FadesThroughTheChosenChannel) {
  const std::string tool = GetParam().name;
  const auto make = [&](const std::string& name, const std::string& options) {
    const auto wav = TempDir() / (tool + "_" + name + ".wav");
    const ToolRun run =
        Execute(GetParam().path, GetParam().arguments + options + " -o '" + wav.string() + "'");
    EXPECT_EQ(run.status, 0) << run.err;
    return Slurp(wav);
  };
  const std::string clean = make("clean", "");
  const std::string faded = make("faded", "--channel flutter --channel-seed 4");
  EXPECT_EQ(faded.size(), clean.size());
  EXPECT_GT(faded.size(), 44u);
  EXPECT_NE(faded, clean);
  EXPECT_EQ(make("again", "--channel flutter --channel-seed 4"), faded);
  EXPECT_NE(make("other", "--channel flutter --channel-seed 5"), faded);
  EXPECT_NE(make("poor", "--channel poor --channel-seed 4"), faded);
}

INSTANTIATE_TEST_SUITE_P(
    Tools, ToolChannelTest,
    ::testing::Values(ShortBroadcast{"faxgen", SG_FAXGEN,
                                     "'" + WritePgm("channel.pgm", 64, 4, 128) +
                                         "' --start-seconds 1 --phasing-seconds 1 --stop-seconds 1 "
                                         "--black-seconds 0 "},
                      ShortBroadcast{"telexgen", SG_TELEXGEN,
                                     "--text CQ --idle-before 0.2 --idle-after 0.2 "},
                      ShortBroadcast{"navtexgen", SG_NAVTEXGEN,
                                     "--message E --phasing-seconds 1 --tail-seconds 1 "}),
    CaseName<ShortBroadcast>);

TEST(FaxgenTest, WritesTheWholeBroadcastAtTheChosenRate) {
  const auto wav = (TempDir() / "fax48k.wav").string();
  const ToolRun run = Execute(SG_FAXGEN,
                              "--rate 48000 --lpm 240 --start-seconds 2 "
                              "--phasing-seconds 3 --stop-seconds 1 --black-seconds 1 "
                              "-o '" +
                                  wav + "' '" + WritePgm("rows.pgm", 16, 20, 128) + "'");
  ASSERT_EQ(run.status, 0) << run.err;
  probe::WavInfo info;
  std::vector<std::int16_t> samples;
  ASSERT_TRUE(probe::ReadWav(wav, info, samples));
  EXPECT_EQ(info.sampleRate, 48000);
  EXPECT_EQ(info.channels, 1);
  EXPECT_EQ(info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  // 2 s start, 12 phasing lines and 20 picture lines of 0.25 s, 1 s, 1 s.
  EXPECT_EQ(info.frames, 12 * 48000);
  // A mid-grey row sounds at the centre frequency.
  const long middle = probe::SampleAt(2.0 + 3.0 + 2.5, 48000.0);
  EXPECT_NEAR(probe::ZeroCrossingFrequency(samples, 48000.0, middle, middle + 4800),
              1600.0 + 800.0 * 128 / 255, 1.0);
}

TEST(FaxgenTest, ReadsPicturesThroughThePictureLibrary) {
  const auto wav = (TempDir() / "chart.wav").string();
  const ToolRun run = Execute(SG_FAXGEN,
                              "--start-seconds 0 --phasing-seconds 0 --stop-seconds 0 "
                              "--black-seconds 0 -o '" +
                                  wav + "' '" SG_SOURCE_DIR "/data/demo/chart.png'");
  ASSERT_EQ(run.status, 0) << run.err;
  probe::WavInfo info;
  std::vector<std::int16_t> samples;
  ASSERT_TRUE(probe::ReadWav(wav, info, samples));
  // One line of half a second per picture row.
  EXPECT_EQ(info.frames, 240 * 22050);
}

TEST(FaxgenTest, FileThatIsNoPictureFailsWithAMessageAndNoOutput) {
  const auto dir = TempDir();
  const auto wav = (dir / "never.wav").string();
  std::ofstream(dir / "notes.txt") << "not a picture\n";
  const ToolRun run = Execute(SG_FAXGEN, "-o '" + wav + "' '" + (dir / "notes.txt").string() + "'");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("is not a picture"), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(wav));
}

TEST(FaxgenTest, BadSpeedIsAUsageError) {
  const ToolRun run = Execute(SG_FAXGEN, "--lpm 100 -o x.wav " + WritePgm("p.pgm", 2, 2, 0));
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("lines per minute"), std::string::npos) << run.err;
}

TEST(TelexgenTest, NoiseSeedMakesTheSameFileTwice) {
  const auto dir = TempDir();
  const std::string common = "--text 'CQ CQ' --noise 12 --seed 99 --idle-before 0.2 ";
  ASSERT_EQ(Execute(SG_TELEXGEN, common + "-o '" + (dir / "a.wav").string() + "'").status, 0);
  ASSERT_EQ(Execute(SG_TELEXGEN, common + "-o '" + (dir / "b.wav").string() + "'").status, 0);
  EXPECT_EQ(Slurp(dir / "a.wav"), Slurp(dir / "b.wav"));
  EXPECT_GT(fs::file_size(dir / "a.wav"), 44u);
}

TEST(TelexgenTest, TonesOutsideTheReceiverWindowAreWrittenWithAWarning) {
  const auto wav = (TempDir() / "high.wav").string();
  const ToolRun run = Execute(SG_TELEXGEN, "--centre 3000 -o '" + wav + "'");
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.err.find("warning"), std::string::npos) << run.err;
  EXPECT_TRUE(fs::exists(wav));
}

TEST(TelexgenTest, UnsendableTextIsAUsageError) {
  const ToolRun run = Execute(SG_TELEXGEN, "--text 'A_B' -o x.wav");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("'_'"), std::string::npos) << run.err;
}

TEST(NavtexgenTest, ListsCodesAndRefusesCorruptionPastTheEnd) {
  const auto wav = (TempDir() / "navtex.wav").string();
  const ToolRun listed = Execute(SG_NAVTEXGEN,
                                 "--message E --phasing-seconds 1 --tail-seconds 1 "
                                 "--list-codes -o '" +
                                     wav + "'");
  ASSERT_EQ(listed.status, 0) << listed.err;
  // ZCZC EA01 / E / NNNN: 23 characters, the first a letters shift.
  EXPECT_EQ(listed.out.rfind("0 YBYBBYB\n1 BBYYYBB\n", 0), 0u) << listed.out;
  EXPECT_NE(listed.out.find("\n22 YYBBYBB\n"), std::string::npos) << listed.out;
  const ToolRun refused = Execute(SG_NAVTEXGEN, "--message E --corrupt-rx 5,23 -o '" + wav + "'");
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.err.find("character 23"), std::string::npos) << refused.err;
}

TEST(NavtexgenTest, TrafficFileMakesOneRecordingOfAllItsMessages) {
  const auto dir = TempDir();
  std::ofstream(dir / "traffic.txt")
      << "ZCZC GA01\nWRECK\nNNNN\n@damage 3\nZCZC OB03\nGALE\nNNNN\n";
  const auto wav = (dir / "traffic.wav").string();
  const ToolRun run = Execute(SG_NAVTEXGEN, "--traffic '" + (dir / "traffic.txt").string() +
                                                "' --phasing-seconds 1 --gap-seconds 2 "
                                                "--tail-seconds 1 --list-codes -o '" +
                                                wav + "'");
  ASSERT_EQ(run.status, 0) << run.err;
  // The listing: each message's heading, then a numbered line for each of
  // its characters.
  std::vector<long> characters;
  std::istringstream listing(run.out);
  for (std::string line; std::getline(listing, line);) {
    if (line.starts_with("message ")) {
      EXPECT_EQ(line, "message " + std::to_string(characters.size() + 1));
      characters.push_back(0);
    } else if (!characters.empty() && std::isdigit(static_cast<unsigned char>(line[0]))) {
      ++characters.back();
    }
  }
  ASSERT_EQ(characters.size(), 2u) << run.out;
  probe::WavInfo info;
  std::vector<std::int16_t> samples;
  ASSERT_TRUE(probe::ReadWav(wav, info, samples));
  // 1 s and 2 s of phasing in whole pairs of 140 ms (8 and 15), each
  // message and its three alphas, 8 pairs of tail.
  const long pairs = 8 + characters[0] + 3 + 15 + characters[1] + 3 + 8;
  EXPECT_EQ(info.frames, std::llround(pairs * 0.14 * 44100));
}

TEST(NavtexgenTest, TrafficMistakesFailWithTheirReason) {
  const auto dir = TempDir();
  std::ofstream(dir / "open.txt") << "ZCZC GA01\nWRECK\n";
  const auto file = [&](const char* name) { return "'" + (dir / name).string() + "'"; };
  const struct {
    std::string arguments;
    int status;
    const char* message;
  } cases[] = {
      {"--traffic " + file("missing.txt"), 1, "missing.txt"},
      {"--traffic " + file("open.txt"), 2, "traffic line 1: the message begun here has no"},
      {"--traffic " + file("open.txt") + " --message X", 2, "--message excludes --traffic"},
      {"--traffic " + file("open.txt") + " --corrupt-dx 1", 2, "--corrupt-dx excludes --traffic"},
      {"--gap-seconds 2", 2, "--gap-seconds requires --traffic"},
  };
  for (const auto& c : cases) {
    const auto wav = dir / "never.wav";
    const ToolRun run = Execute(SG_NAVTEXGEN, c.arguments + " -o '" + wav.string() + "'");
    EXPECT_EQ(run.status, c.status) << c.arguments;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(wav)) << c.arguments;
  }
}

TEST(DemoRecordingTest, IsTheChartAt120LinesPerMinuteExactlyTimed) {
  probe::WavInfo info;
  std::vector<std::int16_t> samples;
  ASSERT_TRUE(probe::ReadWav(SG_BINARY_DIR "/data/demo-fax.wav", info, samples))
      << "build the demo_recording target first";
  EXPECT_EQ(info.sampleRate, 44100);
  EXPECT_EQ(info.channels, 1);
  EXPECT_EQ(info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  // 5 s start tone, 10 s phasing, 240 rows of 0.5 s, 5 s stop tone, 10 s black.
  EXPECT_EQ(info.frames, 150 * 44100);
  const auto frequency = probe::Discriminate(samples, 44100.0, 2000.0);
  const auto startTone = probe::ThresholdCrossings(frequency, 44100.0, 2000.0, 1.0, 4.0);
  EXPECT_NEAR(static_cast<double>(startTone.size()), 2 * 3 * 300, 2);
  EXPECT_NEAR(probe::ZeroCrossingFrequency(samples, 44100.0, probe::SampleAt(142, 44100.0),
                                           probe::SampleAt(149, 44100.0)),
              1600.0, 1.0);
}

}  // namespace
