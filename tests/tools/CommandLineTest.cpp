// The generators' command lines through CLI11: numbers read as written and
// refused when they make no sense, a usage error for every mistake, and
// --help whatever else is on the line.

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "siggen/HfChannels.h"
#include "toolcli/CommandLine.h"
#include "toolcli/CommonOptions.h"
#include "toolcli/NumberOptions.h"

namespace {

using toolcli::Sign;

// A generator's command line in miniature: the shared options and one of
// each other kind the generators use.
struct Generator {
  toolcli::CommonOptions common;
  std::string picture;
  int lpm = 120;
  double seconds = 5.0;
  std::vector<int> corrupt;
  bool invert = false;
  CLI::App app{"Does things.", "prog"};
  std::string out, err;

  Generator() {
    toolcli::ApplyConventions(app);
    app.add_option("PICTURE", picture, "the picture")->type_name("")->required();
    toolcli::AddNumber(app, "--lpm", lpm, "N", "lines per minute", Sign::AboveZero);
    toolcli::AddNumber(app, "--seconds", seconds, "S", "a length", Sign::ZeroOrMore);
    toolcli::AddNumberList(app, "--corrupt", corrupt, "N,M,...", "characters to spoil");
    app.add_flag("--invert", invert, "swap the tones");
    common.Register(app);
  }

  int Parse(const std::vector<std::string>& args) {
    std::vector<const char*> argv = {"prog"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    std::ostringstream outStream, errStream;
    const int status = toolcli::ParseCommandLine(app, static_cast<int>(argv.size()), argv.data(),
                                                 outStream, errStream);
    out = outStream.str();
    err = errStream.str();
    return status;
  }
};

std::string Shown(const std::vector<std::string>& args) {
  std::string shown;
  for (const std::string& a : args) shown += "[" + a + "]";
  return shown;
}

struct Accepted {
  std::vector<std::string> args;  // besides "-o out.wav in.pgm"
  std::function<bool(const Generator&)> holds;
};

TEST(GeneratorCommandLine, ValuesAreReadAsWritten) {
  const Accepted cases[] = {
      {{},
       [](const Generator& g) {
         return g.common.render.sampleRate == 44100 && !g.common.render.amplitude &&
                !g.common.render.snrDb && g.seconds == 5.0 && !g.invert && g.corrupt.empty();
       }},
      // CLI11 alone reads a leading 0 as octal: 044100 would be 18496 Hz.
      {{"--rate", "044100"},
       [](const Generator& g) { return g.common.render.sampleRate == 44100; }},
      {{"--rate", "+8000"}, [](const Generator& g) { return g.common.render.sampleRate == 8000; }},
      {{"--rate=48000"}, [](const Generator& g) { return g.common.render.sampleRate == 48000; }},
      {{"--rate", "8000", "--rate", "22050"},
       [](const Generator& g) { return g.common.render.sampleRate == 22050; }},
      {{"--seed", "18446744073709551615"},
       [](const Generator& g) {
         return g.common.seed == std::numeric_limits<std::uint64_t>::max();
       }},
      {{"--seed", "0"}, [](const Generator& g) { return g.common.seed == 0; }},
      {{"--offset", "-2.5"}, [](const Generator& g) { return g.common.render.offsetHz == -2.5; }},
      {{"--clock-ppm", "-1e2"},
       [](const Generator& g) { return g.common.render.clockPpm == -100; }},
      {{"--noise", "-3"}, [](const Generator& g) { return g.common.render.snrDb == -3.0; }},
      {{"--level", "0.25"}, [](const Generator& g) { return g.common.render.amplitude == 0.25; }},
      {{}, [](const Generator& g) { return !g.common.Render().channel; }},
      {{"--channel", "poor", "--channel-seed", "12"},
       [](const Generator& g) {
         const siggen::RenderOptions r = g.common.Render();
         return r.channel == siggen::HfChannel::Poor && r.channelSeed == 12 && r.seed == 1;
       }},
      {{"--channel=flutter"},
       [](const Generator& g) { return g.common.Render().channel == siggen::HfChannel::Flutter; }},
      {{"--seconds", "0"}, [](const Generator& g) { return g.seconds == 0.0; }},
      {{"--lpm", "240"}, [](const Generator& g) { return g.lpm == 240; }},
      {{"--invert"}, [](const Generator& g) { return g.invert; }},
      {{"--corrupt", "1,20,3", "--corrupt", "4"},
       [](const Generator& g) {
         return g.corrupt == std::vector<int>{1, 20, 3, 4};
       }},
      {{"--corrupt", "0"}, [](const Generator& g) { return g.corrupt == std::vector<int>{0}; }},
  };
  for (const Accepted& c : cases) {
    Generator g;
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"-o", "out.wav", "in.pgm"});
    ASSERT_EQ(g.Parse(args), -1) << Shown(args) << g.err;
    EXPECT_TRUE(c.holds(g)) << Shown(args);
    EXPECT_EQ(g.common.output, "out.wav") << Shown(args);
    EXPECT_EQ(g.picture, "in.pgm") << Shown(args);
  }
}

// A list takes one value for each use of its option: the picture after it
// stays the picture.
TEST(GeneratorCommandLine, AListEndsAtItsValue) {
  Generator g;
  ASSERT_EQ(g.Parse({"--output", "out.wav", "--corrupt", "5", "in.pgm"}), -1) << g.err;
  EXPECT_EQ(g.corrupt, std::vector<int>{5});
  EXPECT_EQ(g.picture, "in.pgm");
}

struct Refused {
  std::vector<std::string> args;
  std::string message;
};

TEST(GeneratorCommandLine, MistakesAreUsageErrorsThatSayWhy) {
  const std::vector<std::string> valid = {"-o", "out.wav", "in.pgm"};
  const Refused cases[] = {
      {{"--rate", "44.1"}, "--rate: 44.1 is not a whole number"},
      {{"--rate", "0x10"}, "--rate: 0x10 is not a whole number"},
      {{"--rate", "-44100"}, "--rate: -44100 is not above 0"},
      {{"--rate", "0"}, "--rate: 0 is not above 0"},
      {{"--rate", "99999999999"}, "--rate: 99999999999 is out of range"},
      {{"--rate"}, "--rate: 1 required HZ missing"},
      {{"--seed", "-1"}, "--seed: -1 is below 0"},
      {{"--seed", "18446744073709551616"}, "--seed: 18446744073709551616 is out of range"},
      {{"--offset", "nan"}, "--offset: nan is not a finite number"},
      {{"--offset", "inf"}, "--offset: inf is not a finite number"},
      {{"--offset", "1e999"}, "--offset: 1e999 is out of range"},
      {{"--offset", "1.5x"}, "--offset: 1.5x is not a number"},
      {{"--offset", "0x1p3"}, "--offset: 0x1p3 is not a number"},
      {{"--offset", " 5"}, "--offset:  5 is not a number"},
      {{"--level", "0"}, "--level: 0 is not above 0"},
      {{"--channel", "awgn"},
       "--channel: no channel is called \"awgn\": choose good, moderate, poor or flutter"},
      {{"--channel", "Moderate"},
       "--channel: no channel is called \"Moderate\": choose good, moderate, poor or flutter"},
      {{"--channel-seed", "-3"}, "--channel-seed: -3 is below 0"},
      {{"--seconds", "-0.5"}, "--seconds: -0.5 is below 0"},
      {{"--corrupt", "1,-2"}, "--corrupt: -2 is below 0"},
      {{"--corrupt", "1,x"}, "--corrupt: x is not a whole number"},
      {{"--invert=yes"}, "invert was given a disallowed flag override"},
      {{"--colour", "red"}, "The following arguments were not expected: red --colour"},
      {{"another.pgm"}, "The following argument was not expected: another.pgm"},
  };
  for (const Refused& c : cases) {
    Generator g;
    std::vector<std::string> args = valid;
    args.insert(args.end(), c.args.begin(), c.args.end());
    EXPECT_EQ(g.Parse(args), toolcli::kExitUsage) << Shown(args);
    EXPECT_EQ(g.err, "prog: " + c.message + " (see --help)\n") << Shown(args);
    EXPECT_EQ(g.out, "") << Shown(args);
  }
}

TEST(GeneratorCommandLine, WhatIsRequiredIsNamedWhenMissing) {
  const Refused cases[] = {
      {{"in.pgm"}, "--output is required"},
      {{"-o", "out.wav"}, "PICTURE is required"},
  };
  for (const Refused& c : cases) {
    Generator g;
    EXPECT_EQ(g.Parse(c.args), toolcli::kExitUsage) << Shown(c.args);
    EXPECT_EQ(g.err, "prog: " + c.message + " (see --help)\n") << Shown(c.args);
  }
}

TEST(GeneratorCommandLine, HelpWinsOverAnythingElseOnTheLine) {
  const std::vector<std::string> asks[] = {
      {"--help"}, {"-h"}, {"--help", "--rate", "x"}, {"--rate", "x", "--help"}, {"--colour", "-h"}};
  for (const auto& args : asks) {
    Generator g;
    EXPECT_EQ(g.Parse(args), toolcli::kExitOk) << Shown(args);
    EXPECT_EQ(g.out.rfind("Usage: prog [OPTIONS] PICTURE\n\nDoes things.\n", 0), 0u) << g.out;
    EXPECT_EQ(g.err, "") << Shown(args);
  }
}

TEST(GeneratorCommandLine, HelpShowsEveryOptionWithItsValue) {
  Generator g;
  ASSERT_EQ(g.Parse({"--help"}), toolcli::kExitOk);
  for (const char* line :
       {"\n  PICTURE REQUIRED ", "\n  -h,--help ", "\n  --lpm N ", "\n  --seconds S ",
        "\n  --corrupt N,M,... ", "\n  --invert ", "\n  -o,--output FILE REQUIRED ",
        "\n  --rate HZ ", "\n  --noise SNR_DB ", "\n  --seed N ", "\n  --offset HZ ",
        "\n  --clock-ppm PPM ", "\n  --level FRACTION "}) {
    EXPECT_NE(g.out.find(line), std::string::npos) << line << "\n" << g.out;
  }
}

}  // namespace
