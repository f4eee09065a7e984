#include <gtest/gtest.h>

#include "support/TempFolder.h"
#include "support/ScopedEnv.h"
#include "app/CommandLine.h"

TEST(CommandLine, NothingGivenOpensTheMostRecentFile) {
  const CommandLineResult r = ParseCommandLine({});
  ASSERT_TRUE(r.options);
  EXPECT_EQ(r.options->file, "");
  EXPECT_FALSE(r.options->audioFile);
  EXPECT_FALSE(r.options->autostart);
}

TEST(CommandLine, OptionsAndTheFileInAnyOrder) {
  const CommandLineResult r =
      ParseCommandLine({"--autostart", "/tmp/chart.dib", "--audio-file", "/rec/fax.wav"});
  ASSERT_TRUE(r.options) << r.error;
  EXPECT_EQ(r.options->file, "/tmp/chart.dib");
  EXPECT_EQ(r.options->audioFile.value_or(""), "/rec/fax.wav");
  EXPECT_TRUE(r.options->autostart);
}

TEST(CommandLine, AudioFileWithEqualsSign) {
  const CommandLineResult r = ParseCommandLine({"--audio-file=a b.wav"});
  ASSERT_TRUE(r.options) << r.error;
  EXPECT_EQ(r.options->audioFile.value_or(""), "a b.wav");
}

TEST(CommandLine, AfterADoubleDashEverythingIsAFile) {
  const CommandLineResult r = ParseCommandLine({"--", "-odd name.dib"});
  ASSERT_TRUE(r.options) << r.error;
  EXPECT_EQ(r.options->file, "-odd name.dib");
}

TEST(CommandLine, MistakesAreRefusedWithAReason) {
  const std::vector<std::vector<std::string>> wrong = {
      {"--audio-file"}, {"--audio-file="}, {"a.dib", "b.dib"}, {"--bogus"}, {"-x"}, {"--demo"}};
  for (const auto& args : wrong) {
    const CommandLineResult r = ParseCommandLine(args);
    EXPECT_FALSE(r.options) << args[0];
    EXPECT_FALSE(r.error.empty()) << args[0];
  }
}

TEST(CommandLine, HelpIsAskedFor) {
  ASSERT_TRUE(ParseCommandLine({"--help"}).options);
  EXPECT_TRUE(ParseCommandLine({"--help"}).options->help);
  EXPECT_TRUE(ParseCommandLine({"-h"}).options->help);
  EXPECT_NE(std::string(CommandLineUsage()).find("--audio-file"), std::string::npos);
  EXPECT_NE(std::string(CommandLineUsage()).find("STORMGLASS_TIME_SCALE"), std::string::npos);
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
