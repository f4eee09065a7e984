// corvo-decode's command line: help, and usage errors that name the fault.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DecodeProgram.h"

namespace {

TEST(CommandLine, HelpPrintsTheUsageAndSucceeds) {
  const std::vector<std::vector<std::string>> asks = {
      {"--help"}, {"-h"}, {"fax", "--help"}, {"navtex", "--help"}};
  for (const auto& args : asks) {
    const ProgramResult r = Decode(args);
    ASSERT_TRUE(r.exited) << args[0];
    EXPECT_EQ(r.exitCode, 0) << args[0];
    EXPECT_EQ(r.out.rfind("Usage: corvo-decode fax|telex|navtex", 0), 0u) << r.out;
    EXPECT_TRUE(r.err.empty()) << r.err;
  }
}

struct UsageCase {
  std::vector<std::string> args;
  std::string message;
};

TEST(CommandLine, UsageErrorsExitWithTwoAndSayWhy) {
  const UsageCase cases[] = {
      {{}, "missing mode"},
      {{"fog"}, "unknown mode 'fog'"},
      {{"fax", "--lpm", "100"}, "invalid value '100' for --lpm"},
      {{"fax", "--ioc", "144"}, "invalid value '144' for --ioc"},
      {{"fax", "--start", "later"}, "invalid value 'later' for --start"},
      {{"fax", "--skew", "fast"}, "invalid value 'fast' for --skew"},
      {{"fax", "--out"}, "--out needs a value"},
      {{"fax", "one.wav", "two.wav"}, "more than one input: 'two.wav'"},
      {{"telex", "--lpm", "120"}, "unknown option --lpm"},
      {{"navtex", "--no-invert"}, "unknown option --no-invert"},
      {{"fax", "--out", "/nonexistent/stormglass", "in.wav"},
       "no such folder: /nonexistent/stormglass"},
  };
  for (const UsageCase& c : cases) {
    const ProgramResult r = Decode(c.args);
    const std::string shown = c.args.empty() ? "(nothing)" : c.args.back();
    ASSERT_TRUE(r.exited) << shown;
    EXPECT_EQ(r.exitCode, 2) << shown;
    EXPECT_NE(r.err.find("corvo-decode: " + c.message), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
  }
}

}  // namespace
