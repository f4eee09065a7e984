// sg-measure-fax's command line: the grid chosen as written, every mistake
// a usage error naming the value, the help whatever else is on the line.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "measure/FaxMeasureOptions.h"

namespace {

using measure::FaxMeasureOptions;

struct Parsed {
  int status;
  FaxMeasureOptions options;
  std::string out, err;
};

Parsed Parse(const std::vector<std::string>& args) {
  std::vector<const char*> argv = {"sg-measure-fax"};
  for (const std::string& a : args) argv.push_back(a.c_str());
  Parsed p;
  std::ostringstream out, err;
  p.status = measure::ParseFaxMeasureOptions(static_cast<int>(argv.size()), argv.data(), p.options,
                                             out, err);
  p.out = out.str();
  p.err = err.str();
  return p;
}

TEST(FaxMeasureOptions, WithoutOptionsTheWholeGrid) {
  const Parsed p = Parse({});
  ASSERT_EQ(p.status, -1) << p.err;
  EXPECT_EQ(measure::GridCases(p.options.grid).size(), 4u * 2 * 4 * 4 * 2);
  EXPECT_EQ(p.options.style, measure::TableStyle::Plain);
}

TEST(FaxMeasureOptions, ChoosesASubsetAsWritten) {
  const Parsed p = Parse(
      {"--lpm",     "240,60",    "--ioc",      "288",         "--snr", "clean,+3.5", "--offset",
       "-150",      "--channel", "moderate",   "--seed",      "9",     "--seeds",    "4",
       "--threads", "3",         "--markdown", "--tolerance", "0.05",  "--lpm",      "90"});
  ASSERT_EQ(p.status, -1) << p.err;
  const measure::FaxGrid& g = p.options.grid;
  EXPECT_EQ(g.linesPerMinute, std::vector<int>{90});  // the last use counts
  EXPECT_EQ(g.indices, std::vector<int>{288});
  ASSERT_EQ(g.snrs.size(), 2u);
  EXPECT_FALSE(g.snrs[0].has_value());
  EXPECT_EQ(g.snrs[1], 3.5);
  EXPECT_EQ(g.offsets, std::vector<double>{-150});
  ASSERT_EQ(g.channels.size(), 1u);
  EXPECT_EQ(g.channels[0], siggen::HfChannel::Moderate);
  EXPECT_EQ(p.options.seed, 9u);
  EXPECT_EQ(p.options.seeds, 4);
  EXPECT_EQ(p.options.threads, 3);
  EXPECT_EQ(p.options.style, measure::TableStyle::Markdown);
  EXPECT_EQ(p.options.tolerance, 0.05);
}

struct BadLine {
  std::vector<std::string> args;
  std::string named;  // what the message must show
};

class FaxMeasureRefuses : public testing::TestWithParam<BadLine> {};

TEST_P(FaxMeasureRefuses, WithAUsageErrorNamingTheValue) {
  const Parsed p = Parse(GetParam().args);
  EXPECT_EQ(p.status, 2);
  EXPECT_NE(p.err.find(GetParam().named), std::string::npos) << p.err;
  EXPECT_TRUE(p.out.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Mistakes, FaxMeasureRefuses,
    testing::Values(BadLine{{"--lpm", "100"}, "100"}, BadLine{{"--lpm", "60,,120"}, "not 60"},
                    BadLine{{"--ioc", "576,300"}, "300"}, BadLine{{"--snr", "loud"}, "loud"},
                    BadLine{{"--snr", "nan"}, "nan"}, BadLine{{"--offset", "1200"}, "1200"},
                    BadLine{{"--offset", "5Hz"}, "5Hz"}, BadLine{{"--channel", "stormy"}, "stormy"},
                    BadLine{{"--threads", "0"}, "0"}, BadLine{{"--threads", "65"}, "65"},
                    BadLine{{"--seed", "-1"}, "-1"}, BadLine{{"--seeds", "0"}, "0"},
                    BadLine{{"--seeds", "101"}, "101"}, BadLine{{"--tolerance", "-0.1"}, "-0.1"},
                    BadLine{{"--verbose"}, "--verbose"}, BadLine{{"120"}, "120"}));

TEST(FaxMeasureOptions, HelpWinsAndSaysHowPicturesAreScored) {
  const Parsed p = Parse({"--lpm", "100", "--help"});
  EXPECT_EQ(p.status, 0);
  EXPECT_NE(p.out.find("source"), std::string::npos);
  EXPECT_NE(p.out.find("64"), std::string::npos);
  EXPECT_NE(p.out.find("20 phasing lines"), std::string::npos);
  EXPECT_NE(p.out.find("--markdown"), std::string::npos);
}

}  // namespace
