// The telex and NAVTEX generators' text options: --NAME TEXT, or
// --NAME-file FILE, whose content wins; the fallback when neither is given.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/cmdline/Parse.h"
#include "support/TempFolder.h"
#include "toolcli/TextOptions.h"

namespace {

std::string Shown(const std::vector<std::string>& args) {
  std::string shown = "gen";
  for (const std::string& a : args) shown += " [" + a + "]";
  return shown;
}

struct Case {
  std::vector<std::string> args;  // "FILE" stands for a file holding "from the file\n"
  std::string text;
};

TEST(GeneratorTextOptions, TheFileWinsThenTheInlineTextThenTheFallback) {
  TempFolder folder;
  folder.Write("message.txt", "from the file\n");
  const Case cases[] = {
      {{}, "fallback"},
      {{"--message", "inline"}, "inline"},
      {{"--message", ""}, "fallback"},
      {{"--message-file", "FILE"}, "from the file\n"},
      {{"--message", "inline", "--message-file", "FILE"}, "from the file\n"},
      {{"--message-file", "FILE", "--message", "inline"}, "from the file\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    for (std::string& a : args)
      if (a == "FILE") a = folder / "message.txt";
    toolcli::TextOptions options;
    CLI::App app;
    options.Register(app, "--message", "the message", "the message's file");
    ASSERT_EQ(cmdline::Parse(app, args).outcome, cmdline::Outcome::Proceed) << Shown(args);
    std::string text, error;
    EXPECT_TRUE(options.Choose("fallback", text, error)) << Shown(args) << ": " << error;
    EXPECT_EQ(text, c.text) << Shown(args);
  }
}

TEST(GeneratorTextOptions, AFileThatCannotBeOpenedIsNamed) {
  TempFolder folder;
  const std::string missing = folder / "missing.txt";
  toolcli::TextOptions options;
  CLI::App app;
  options.Register(app, "--text", "the text", "the text's file");
  ASSERT_EQ(cmdline::Parse(app, {"--text", "inline", "--text-file", missing}).outcome,
            cmdline::Outcome::Proceed);
  std::string text, error;
  EXPECT_FALSE(options.Choose("fallback", text, error));
  EXPECT_EQ(error, "cannot open " + missing);
}

TEST(GeneratorTextOptions, TheHelpNamesBothOptionsWithTheirValues) {
  toolcli::TextOptions options;
  CLI::App app;
  options.Register(app, "--text", "the text", "the text's file");
  const std::string help = app.help();
  EXPECT_NE(help.find("--text TEXT"), std::string::npos) << help;
  EXPECT_NE(help.find("--text-file FILE"), std::string::npos) << help;
}

}  // namespace
