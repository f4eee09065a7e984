#include <gtest/gtest.h>

#include "TempFolder.h"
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
  EXPECT_FALSE(r.options->demo);
}

TEST(CommandLine, AudioFileWithEqualsSign) {
  const CommandLineResult r = ParseCommandLine({"--audio-file=a b.wav", "--demo"});
  ASSERT_TRUE(r.options) << r.error;
  EXPECT_EQ(r.options->audioFile.value_or(""), "a b.wav");
  EXPECT_TRUE(r.options->demo);
}

TEST(CommandLine, AfterADoubleDashEverythingIsAFile) {
  const CommandLineResult r = ParseCommandLine({"--", "-odd name.dib"});
  ASSERT_TRUE(r.options) << r.error;
  EXPECT_EQ(r.options->file, "-odd name.dib");
}

TEST(CommandLine, MistakesAreRefusedWithAReason) {
  const std::vector<std::vector<std::string>> wrong = {
      {"--audio-file"}, {"--audio-file="}, {"a.dib", "b.dib"}, {"--bogus"}, {"-x"}};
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
