// The command-line conventions corvo, corvo-decode and the generators share:
// --help wins over anything else on the line, a repeated option keeps its
// last value, a flag takes no value, and the words are read in the order
// given. Each program's own tests pin its texts; these pin the shared piece.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/cmdline/Conventions.h"
#include "common/cmdline/Parse.h"

namespace {

using cmdline::Outcome;

// A program in miniature: two positionals (their order shows the order the
// words were read in), a number, a flag and a mode with an option of its own.
struct Program {
  std::string first, second;
  int number = 0;
  bool flag = false;
  int modeNumber = 0;
  bool modeFlag = false;
  CLI::App app{"Does things.", "prog"};
  CLI::Option* help = nullptr;

  Program() {
    help = cmdline::ApplyConventions(app, "this text");
    app.add_option("--number", number, "a number")->type_name("N");
    app.add_flag("--flag", flag, "a flag");
    app.add_option("FIRST", first, "the first word");
    app.add_option("SECOND", second, "the second word");
    CLI::App& mode = *app.add_subcommand("mode", "a mode");
    cmdline::AddHelpFlag(mode, "this text");
    mode.add_option("--mode-number", modeNumber, "a number of the mode")->type_name("N");
    mode.add_flag("--mode-flag", modeFlag, "a flag of the mode");
  }
};

// The line as typed, each word in brackets.
std::string Shown(const std::vector<std::string>& args) {
  std::string shown = "prog";
  for (const std::string& a : args) shown += " [" + a + "]";
  return shown;
}

struct Accepted {
  std::vector<std::string> args;
  std::function<bool(const Program&)> holds;
};

TEST(CommandLineConventions, ValuesAreReadInTheOrderGiven) {
  const Accepted cases[] = {
      {{}, [](const Program& p) { return p.first.empty() && p.number == 0 && !p.flag; }},
      {{"a", "b"}, [](const Program& p) { return p.first == "a" && p.second == "b"; }},
      {{"--number", "1", "--number", "2"}, [](const Program& p) { return p.number == 2; }},
      {{"--number=3", "--number", "4"}, [](const Program& p) { return p.number == 4; }},
      {{"--flag", "a"}, [](const Program& p) { return p.flag && p.first == "a"; }},
      {{"--", "-a", "--flag"},
       [](const Program& p) { return p.first == "-a" && p.second == "--flag" && !p.flag; }},
      // A mode takes the conventions of the program it belongs to.
      {{"mode", "--mode-number", "5", "--mode-number", "6"},
       [](const Program& p) { return p.modeNumber == 6; }},
      {{"mode", "--mode-flag"}, [](const Program& p) { return p.modeFlag; }},
  };
  for (const Accepted& c : cases) {
    Program p;
    const cmdline::Parsed parsed = cmdline::Parse(p.app, c.args);
    ASSERT_EQ(parsed.outcome, Outcome::Proceed) << Shown(c.args) << ": " << parsed.error;
    EXPECT_EQ(parsed.error, "") << Shown(c.args);
    EXPECT_TRUE(c.holds(p)) << Shown(c.args);
  }
}

struct Refused {
  std::vector<std::string> args;
  std::string error;
};

TEST(CommandLineConventions, MistakesAreReportedWithCli11sReason) {
  const Refused cases[] = {
      {{"--flag=yes"}, "flag was given a disallowed flag override"},
      {{"mode", "--mode-flag=1"}, "mode-flag was given a disallowed flag override"},
      {{"--number"}, "--number: 1 required N missing"},
      {{"--bogus"}, "The following argument was not expected: --bogus"},
      {{"a", "b", "c"}, "The following argument was not expected: c"},
      {{"--flag", "--flag=no"}, "flag was given a disallowed flag override"},
  };
  for (const Refused& c : cases) {
    Program p;
    const cmdline::Parsed parsed = cmdline::Parse(p.app, c.args);
    EXPECT_EQ(parsed.outcome, Outcome::Mistake) << Shown(c.args);
    EXPECT_EQ(parsed.error, c.error) << Shown(c.args);
  }
}

TEST(CommandLineConventions, HelpWinsOverAnythingElseOnTheLine) {
  const std::vector<std::string> asks[] = {
      {"--help"},
      {"-h"},
      {"--number", "x", "--help"},  // asked after a value that would be refused
      {"--help", "--number", "x"},
      {"--help", "--flag=yes"},  // a value refused as soon as it is read, but after the help
      {"-h", "--number"},
      {"--bogus", "-h"},
      {"a", "b", "c", "--help"},
      {"mode", "--help"},
      {"mode", "--mode-number", "x", "-h"},
  };
  for (const auto& args : asks) {
    Program p;
    const cmdline::Parsed parsed = cmdline::Parse(p.app, args);
    EXPECT_EQ(parsed.outcome, Outcome::HelpAsked) << Shown(args) << ": " << parsed.error;
    EXPECT_EQ(parsed.error, "") << Shown(args);
  }
}

TEST(CommandLineConventions, TheHelpFlagReplacesCli11sOwn) {
  Program p;
  ASSERT_NE(p.help, nullptr);
  EXPECT_EQ(p.help->get_name(false, true), "-h,--help");
  EXPECT_EQ(p.help->get_description(), "this text");
  EXPECT_EQ(p.app.get_help_ptr(), nullptr);
  EXPECT_EQ(p.app.get_options([](const CLI::Option* o) { return o->check_name("--help"); }).size(),
            1u);
  const std::string help = p.app.help();
  EXPECT_NE(help.find("this text"), std::string::npos) << help;
  EXPECT_EQ(help.find("Print this help message"), std::string::npos) << help;
}

}  // namespace
