// corvo-decode's weak-signal demodulators, its default: they decode what
// the standard ones (--demodulator standard) lose, through the same line
// decoder, texts and files.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "DecodeProgram.h"
#include "TestBroadcasts.h"
#include "siggen/FaxBroadcast.h"
#include "siggen/NavtexBroadcast.h"
#include "siggen/TelexBroadcast.h"
#include "support/TempFolder.h"

namespace {

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class EnhancedDecode : public testing::Test {
 protected:
  std::string Record(const siggen::FrequencyPlan& plan, double snrDb) {
    const std::string path = folder / "broadcast.wav";
    siggen::RenderOptions options;
    options.snrDb = snrDb;
    options.seed = 3;
    std::string error;
    EXPECT_TRUE(WriteRecording(plan, path, error, options)) << error;
    return path;
  }
  // The files one run leaves in a fresh folder.
  std::vector<std::string> SavedBy(std::vector<std::string> args, ProgramResult& r) {
    const std::filesystem::path out = folder.path() / ("out" + std::to_string(++runs_));
    args.insert(args.begin() + 1, {"--out", out.string()});
    r = Decode(args);
    return FilesIn(out);
  }

  TempFolder folder;

 private:
  int runs_ = 0;
};

const std::string kNavtexMessage = "GALE WARNING NR 12 SOUTH OF 45N 20W WIND SW 8 TO 9";

// `args` (the mode word first) with the standard demodulators chosen.
std::vector<std::string> Standard(std::vector<std::string> args) {
  args.insert(args.begin() + 1, {"--demodulator", "standard"});
  return args;
}

}  // namespace

TEST_F(EnhancedDecode, NavtexAtMinusFiveDecibelsComesThroughOnlyEnhanced) {
  std::string error;
  const auto broadcast = siggen::NavtexBroadcast::Create({}, kNavtexMessage, error);
  ASSERT_TRUE(broadcast) << error;
  const std::string recording = Record(*broadcast, -5);
  const ProgramResult standard = Decode(Standard({"navtex", "-q", recording}));
  const ProgramResult enhanced = Decode({"navtex", "-q", recording});
  ASSERT_EQ(standard.exitCode, 0) << standard.err;
  ASSERT_EQ(enhanced.exitCode, 0) << enhanced.err;
  EXPECT_NE(enhanced.out.find("ZCZC EA01\n" + kNavtexMessage + "\nNNNN"), std::string::npos)
      << enhanced.out;
  EXPECT_EQ(standard.out.find(kNavtexMessage), std::string::npos) << standard.out;
}

// The message store takes either decoder's text: at -5 dB only the
// enhanced one files the message as it was sent.
TEST_F(EnhancedDecode, NavtexMessagesAreFiledAsSentFromTheEnhancedDecoder) {
  siggen::NavtexParameters parameters;
  parameters.header = "ZCZC FA01";
  std::string error;
  const auto broadcast = siggen::NavtexBroadcast::Create(parameters, kNavtexMessage, error);
  ASSERT_TRUE(broadcast) << error;
  const std::string recording = Record(*broadcast, -5);
  auto filedText = [&](const std::string& store, bool enhanced) {
    const std::vector<std::string> args{"navtex", "-q", "--messages", store, recording};
    const ProgramResult r = Decode(enhanced ? args : Standard(args));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::string text;
    for (const std::string& name : FilesIn(store))
      if (name.rfind("FA01_", 0) == 0) text += ReadText(std::filesystem::path(store) / name);
    return text;
  };
  const std::string standard = filedText(folder / "standard", false);
  const std::string enhanced = filedText(folder / "enhanced", true);
  EXPECT_NE(enhanced.find(kNavtexMessage), std::string::npos) << enhanced;
  EXPECT_EQ(standard.find(kNavtexMessage), std::string::npos) << standard;
}

// Strict automatic start needs the start tone and the phasing lines; at
// 0 dB the zero-crossing demodulator finds neither.
TEST_F(EnhancedDecode, FaxAutomaticStartAtZeroDecibelsWorksOnlyEnhanced) {
  const std::string recording =
      Record(siggen::FaxBroadcast(ShortBroadcast(120, 576), TestChart(160)), 0);
  ProgramResult standard, enhanced;
  const auto standardFiles =
      SavedBy(Standard({"fax", "-q", "--start", "auto", "--strict", recording}), standard);
  const auto enhancedFiles =
      SavedBy({"fax", "-q", "--start", "auto", "--strict", recording}, enhanced);
  EXPECT_EQ(standard.exitCode, 0) << standard.err;
  EXPECT_EQ(enhanced.exitCode, 0) << enhanced.err;
  EXPECT_TRUE(standardFiles.empty());
  EXPECT_EQ(enhancedFiles.size(), 1u);
}

// Without a preamble the standard telex decoder is still settling on the
// bit length when the message starts; the enhanced one decodes the audio it
// kept once the rate is known. Its "Invert" follows --no-invert.
TEST_F(EnhancedDecode, TelexPrintsTheMessageFromItsFirstCharacterOnlyEnhanced) {
  const std::string message = "GALE WARNING SW 8 TO 9 VIS 2 NM AT 1205 UTC";
  for (const bool markLow : {false, true}) {
    siggen::TelexParameters parameters;
    parameters.invert = markLow;
    std::string error;
    const auto broadcast = siggen::TelexBroadcast::Create(parameters, message, error);
    ASSERT_TRUE(broadcast) << error;
    const std::string recording = Record(*broadcast, 10);
    std::vector<std::string> options{"telex", "-q", recording};
    if (markLow) options.insert(options.begin() + 1, "--no-invert");
    const ProgramResult standard = Decode(Standard(options));
    const ProgramResult enhanced = Decode(options);
    ASSERT_EQ(standard.exitCode, 0) << standard.err;
    ASSERT_EQ(enhanced.exitCode, 0) << enhanced.err;
    EXPECT_NE(enhanced.out.find(message), std::string::npos) << markLow << ": " << enhanced.out;
    EXPECT_EQ(standard.out.find(message), std::string::npos) << markLow << ": " << standard.out;
  }
}

// Without a choice corvo-decode decodes with the weak-signal demodulators:
// the same output as when they are named, in either spelling, and not the
// standard ones' output.
TEST_F(EnhancedDecode, TheWeakSignalDemodulatorsAreTheDefault) {
  std::string error;
  const auto navtex = siggen::NavtexBroadcast::Create({}, kNavtexMessage, error);
  ASSERT_TRUE(navtex) << error;
  const std::string recording = Record(*navtex, -5);
  const ProgramResult byDefault = Decode({"navtex", "-q", recording});
  ASSERT_EQ(byDefault.exitCode, 0) << byDefault.err;
  ASSERT_NE(byDefault.out.find(kNavtexMessage), std::string::npos) << byDefault.out;
  for (const std::vector<std::string>& choice : {std::vector<std::string>{"--enhanced"},
                                                 {"--demodulator", "enhanced"},
                                                 {"--demodulator", "standard", "--enhanced"}}) {
    std::vector<std::string> args{"navtex", "-q", recording};
    args.insert(args.begin() + 1, choice.begin(), choice.end());
    EXPECT_EQ(Decode(args).out, byDefault.out) << choice.back();
  }
  const std::vector<std::string> lastWins{"navtex",   "--enhanced", "--demodulator",
                                          "standard", "-q",         recording};
  EXPECT_EQ(Decode(lastWins).out, Decode(Standard({"navtex", "-q", recording})).out);
  EXPECT_NE(Decode(lastWins).out, byDefault.out);
}

// --baud and --shift reach the decoder: the right ones decode a 75-baud,
// 450 Hz station, a wrong rate or shift prints none of it.
TEST_F(EnhancedDecode, TelexTakesTheRateAndShiftGiven) {
  const std::string message = "GALE WARNING SW 8 TO 9 VIS 2 NM AT 1205 UTC";
  siggen::TelexParameters parameters;
  parameters.baud = 75;
  parameters.shiftHz = 450;
  std::string error;
  const auto broadcast = siggen::TelexBroadcast::Create(parameters, message, error);
  ASSERT_TRUE(broadcast) << error;
  const std::string recording = Record(*broadcast, 10);
  struct Case {
    std::vector<std::string> given;
    bool decoded;
  } cases[] = {
      {{}, true},
      {{"--baud", "75"}, true},
      {{"--baud", "75", "--shift", "450"}, true},
      {{"--shift", "450"}, true},
      {{"--baud", "50"}, false},
      {{"--shift", "170"}, false},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args{"telex", "--enhanced", "-q"};
    std::string name = "given:";
    for (const std::string& word : c.given) {
      args.push_back(word);
      name += " " + word;
    }
    args.push_back(recording);
    const ProgramResult r = Decode(args);
    ASSERT_EQ(r.exitCode, 0) << name << "\n" << r.err;
    EXPECT_EQ(r.out.find(message) != std::string::npos, c.decoded) << name << ": " << r.out;
  }
}
