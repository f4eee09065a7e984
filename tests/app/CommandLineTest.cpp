#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/ProjectVersion.h"
#include "support/TempFolder.h"
#include "support/ScopedEnv.h"
#include "app/CommandLine.h"

namespace {

std::string Shown(const std::vector<std::string>& args) {
  if (args.empty()) return "(nothing)";
  std::string shown;
  for (const std::string& a : args) shown += "[" + a + "]";
  return shown;
}

struct Accepted {
  std::vector<std::string> args;
  std::string file;
  std::optional<std::string> audioFile;
  bool autostart;
};

}  // namespace

TEST(CommandLine, TheFileAndTheOptionsInAnyOrder) {
  const Accepted cases[] = {
      {{}, "", std::nullopt, false},  // nothing given: open the most recent file
      {{"--autostart", "/tmp/chart.dib", "--audio-file", "/rec/fax.wav"},
       "/tmp/chart.dib",
       "/rec/fax.wav",
       true},
      {{"/tmp/chart.dib", "--autostart"}, "/tmp/chart.dib", std::nullopt, true},
      {{"--audio-file=a b.wav"}, "", "a b.wav", false},
      {{"--audio-file", "a.wav", "--audio-file", "b.wav"}, "", "b.wav", false},
      {{"--", "-odd name.dib"}, "-odd name.dib", std::nullopt, false},
      {{"--", "--autostart"}, "--autostart", std::nullopt, false},
      {{"-"}, "-", std::nullopt, false},
  };
  for (const Accepted& c : cases) {
    const CommandLineResult r = ParseCommandLine(c.args);
    ASSERT_TRUE(r.options) << Shown(c.args) << ": " << r.error;
    EXPECT_EQ(r.options->file, c.file) << Shown(c.args);
    EXPECT_EQ(r.options->audioFile, c.audioFile) << Shown(c.args);
    EXPECT_EQ(r.options->autostart, c.autostart) << Shown(c.args);
    EXPECT_FALSE(r.options->help) << Shown(c.args);
  }
}

TEST(CommandLine, MistakesAreRefusedWithAReason) {
  const struct {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{"--audio-file"}, "--audio-file: 1 required PATH missing"},
      {{"--audio-file="}, "--audio-file: 1 required PATH missing"},
      {{"--audio-file", ""}, "--audio-file: needs the path of a recording"},
      {{"a.dib", "b.dib"}, "The following argument was not expected: b.dib"},
      {{"--bogus"}, "The following argument was not expected: --bogus"},
      {{"-x"}, "The following argument was not expected: -x"},
      {{"--demo"}, "The following argument was not expected: --demo"},
      {{"--autostart=yes"}, "autostart was given a disallowed flag override"},
  };
  for (const auto& c : cases) {
    const CommandLineResult r = ParseCommandLine(c.args);
    EXPECT_FALSE(r.options) << Shown(c.args);
    EXPECT_EQ(r.error, c.error) << Shown(c.args);
  }
}

TEST(CommandLine, HelpWinsOverAnythingElseOnTheLine) {
  const std::vector<std::string> asks[] = {
      {"--help"}, {"-h"}, {"a.dib", "--help"}, {"--bogus", "-h"}, {"--audio-file", "", "--help"}};
  for (const auto& args : asks) {
    const CommandLineResult r = ParseCommandLine(args);
    ASSERT_TRUE(r.options) << Shown(args) << ": " << r.error;
    EXPECT_TRUE(r.options->help) << Shown(args);
  }
}

TEST(CommandLine, TheUsageShowsEveryOptionAndTheEnvironment) {
  const std::string usage = CommandLineUsage();
  EXPECT_EQ(usage.rfind(
                "Usage: corvo [--audio-file PATH] [--autostart] [--timetable [SKD]] [--version] [FILE]\n", 0),
            0u)
      << usage;
  for (const char* part : {"\n  FILE ", "\n  -h,--help ", "\n  --audio-file PATH  ",
                           "\n  --autostart ", "\n  --timetable [SKD] ", "\n  --version ", "STORMGLASS_DATA", "STORMGLASS_FAST_START",
                           "STORMGLASS_TIME_SCALE"}) {
    EXPECT_NE(usage.find(part), std::string::npos) << part << "\n" << usage;
  }
}

TEST(CommandLine, VersionIsAskedAloneOrWithOtherOptionsAndHelpWins) {
  const struct {
    std::vector<std::string> args;
    bool version;
    bool help;
  } cases[] = {
      {{"--version"}, true, false},
      {{"--autostart", "--version", "/tmp/chart.dib"}, true, false},
      {{"--version", "--help"}, false, true},
      {{"--autostart"}, false, false},
      {{"--", "--version"}, false, false},  // a file of that name
  };
  for (const auto& c : cases) {
    const CommandLineResult r = ParseCommandLine(c.args);
    ASSERT_TRUE(r.options) << Shown(c.args) << ": " << r.error;
    EXPECT_EQ(r.options->version, c.version) << Shown(c.args);
    EXPECT_EQ(r.options->help, c.help) << Shown(c.args);
  }
  const CommandLineResult refused = ParseCommandLine({"--version=1"});
  EXPECT_FALSE(refused.options);
}

TEST(CommandLine, TheVersionTextIsTheProgramAndTheProjectVersion) {
  const std::string version = ProjectVersion();
  ASSERT_FALSE(version.empty());
  EXPECT_EQ(VersionText(), "corvo " + version + "\n");
}

TEST(CommandLine, FastStartOnlyWithTheVariableSetToOne) {
  {
    ScopedEnv on("STORMGLASS_FAST_START", "1");
    EXPECT_TRUE(FastStart());
  }
  {
    ScopedEnv off("STORMGLASS_FAST_START", "0");
    EXPECT_FALSE(FastStart());
  }
}

TEST(CommandLine, TheTimeScaleMultipliesReceptionTimes) {
  struct Case {
    const char* value;  // nullptr: not set
    int ms;
    int scaled;
  } cases[] = {
      {nullptr, 2000, 2000},  // unset: real time
      {"0.1", 2000, 200},     // a tenth
      {"0.1", 1500, 150},     // the tick while unattended
      {"2", 1000, 2000},      // slower works too
      {"1e-3", 2000, 2},      // any decimal number
      {"0.1", 5, 1},          // never below a millisecond
      {"0.0001", 1000, 1},    // even a tiny scale
      {"0.1", 0, 0},          // no pause stays no pause
      {"0", 2000, 2000},      // not a usable scale: real time
      {"-0.5", 2000, 2000},   // the same
      {"fast", 2000, 2000},   // the same
      {"0.1x", 2000, 2000},   // the same
      {"", 2000, 2000},       // the same
      {"nan", 2000, 2000},    // the same
      {"inf", 2000, 2000},    // the same
  };
  ScopedEnv restore("STORMGLASS_TIME_SCALE", "");
  for (const Case& c : cases) {
    if (c.value)
      setenv("STORMGLASS_TIME_SCALE", c.value, 1);
    else
      unsetenv("STORMGLASS_TIME_SCALE");
    EXPECT_EQ(ScaledMs(c.ms), c.scaled) << (c.value ? c.value : "unset") << " " << c.ms;
  }
}

TEST(CommandLine, TimetableWithOrWithoutAFile) {
  const struct {
    std::vector<std::string> args;
    std::optional<std::string> timetable;
    std::string file;
  } cases[] = {
      {{}, std::nullopt, ""},
      {{"--timetable"}, "", ""},
      {{"--timetable", "/srv/station.skd"}, "/srv/station.skd", ""},
      {{"--timetable=/srv/a b.skd", "/tmp/chart.dib"}, "/srv/a b.skd", "/tmp/chart.dib"},
      {{"/tmp/chart.dib", "--timetable"}, "", "/tmp/chart.dib"},
  };
  for (const auto& c : cases) {
    const CommandLineResult r = ParseCommandLine(c.args);
    ASSERT_TRUE(r.options) << Shown(c.args) << ": " << r.error;
    EXPECT_EQ(r.options->timetable, c.timetable) << Shown(c.args);
    EXPECT_EQ(r.options->file, c.file) << Shown(c.args);
  }
}
