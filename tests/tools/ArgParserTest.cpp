// The generators' command-line parser: values in both spellings, lists,
// positional arguments, and a message for every mistake.

#include <gtest/gtest.h>

#include <sstream>

#include "CaseName.h"
#include "toolcli/ArgParser.h"

namespace {

struct Fixture {
  bool flag = false;
  std::string text, positional;
  double number = 1.0;
  std::optional<double> maybe;
  int whole = 0;
  unsigned long long seed = 0;
  std::vector<int> list;
  toolcli::ArgParser parser{"prog", "Does things."};

  Fixture() {
    parser.AddFlag("flag", "a flag", flag);
    parser.AddString("text", "TEXT", "some text", text, 't');
    parser.AddDouble("number", "X", "a number", number);
    parser.AddOptionalDouble("maybe", "X", "maybe a number", maybe);
    parser.AddInt("whole", "N", "a whole number", whole);
    parser.AddUnsigned("seed", "N", "a seed", seed);
    parser.AddIntList("list", "N,M", "numbers", list);
    parser.AddPositional("INPUT", "the input", positional);
  }

  toolcli::ArgParser::Outcome Parse(std::vector<const char*> args, std::string* errors = nullptr) {
    args.insert(args.begin(), "prog");
    std::ostringstream out;
    const auto outcome = parser.Parse(static_cast<int>(args.size()), args.data(), out);
    if (errors) *errors = out.str();
    return outcome;
  }
};

TEST(ArgParserTest, ReadsEveryKindOfValue) {
  Fixture f;
  ASSERT_EQ(f.Parse({"--flag", "-t", "hello world", "--number=-2.5", "--maybe", "3", "--whole",
                     "-7", "--seed", "18446744073709551615", "--list", "1,20,3", "in.pgm"}),
            toolcli::ArgParser::Outcome::Run);
  EXPECT_TRUE(f.flag);
  EXPECT_EQ(f.text, "hello world");
  EXPECT_DOUBLE_EQ(f.number, -2.5);
  ASSERT_TRUE(f.maybe);
  EXPECT_DOUBLE_EQ(*f.maybe, 3.0);
  EXPECT_EQ(f.whole, -7);
  EXPECT_EQ(f.seed, 18446744073709551615ULL);
  EXPECT_EQ(f.list, (std::vector<int>{1, 20, 3}));
  EXPECT_EQ(f.positional, "in.pgm");
}

TEST(ArgParserTest, UnsetOptionsKeepTheirDefaults) {
  Fixture f;
  ASSERT_EQ(f.Parse({"in.pgm"}), toolcli::ArgParser::Outcome::Run);
  EXPECT_FALSE(f.flag);
  EXPECT_DOUBLE_EQ(f.number, 1.0);
  EXPECT_FALSE(f.maybe);
}

TEST(ArgParserTest, HelpNeedsNothingElseAndUsageListsEveryOption) {
  Fixture f;
  EXPECT_EQ(f.Parse({"--help", "--number", "x"}), toolcli::ArgParser::Outcome::Help);
  EXPECT_EQ(f.Parse({"-h"}), toolcli::ArgParser::Outcome::Help);
  const std::string usage = f.parser.Usage();
  for (const char* part : {"Usage: prog [options] INPUT", "Does things.", "-t, --text TEXT",
                           "--list N,M", "--flag", "--help"}) {
    EXPECT_NE(usage.find(part), std::string::npos) << part;
  }
}

struct Mistake {
  const char* name;
  std::vector<const char*> args;
  const char* message;
};
class ArgParserMistakeTest : public ::testing::TestWithParam<Mistake> {};

TEST_P(ArgParserMistakeTest, IsReported) {
  Fixture f;
  std::string errors;
  EXPECT_EQ(f.Parse(GetParam().args, &errors), toolcli::ArgParser::Outcome::Error);
  EXPECT_NE(errors.find(GetParam().message), std::string::npos) << errors;
  EXPECT_EQ(errors.rfind("prog: ", 0), 0u) << errors;
}

INSTANTIATE_TEST_SUITE_P(
    Mistakes, ArgParserMistakeTest,
    ::testing::Values(Mistake{"Unknown", {"--colour", "red", "in"}, "unknown option --colour"},
                      Mistake{"NoValue", {"in", "--number"}, "--number needs a value"},
                      Mistake{"BadNumber", {"--number", "1.5x", "in"}, "'1.5x' is not a valid X"},
                      Mistake{"NotFinite", {"--number", "inf", "in"}, "not a valid X"},
                      Mistake{"FractionForInt", {"--whole", "2.5", "in"}, "not a valid N"},
                      Mistake{"NegativeInList", {"--list", "1,-2", "in"}, "not a valid N,M"},
                      Mistake{"EmptyItem", {"--list", "1,,2", "in"}, "not a valid N,M"},
                      Mistake{"FlagValue", {"--flag=yes", "in"}, "takes no value"},
                      Mistake{"Missing", {"--flag"}, "missing INPUT"},
                      Mistake{"Extra", {"a", "b"}, "unexpected argument 'b'"}),
    CaseName<Mistake>);

}  // namespace
