// corvo-decode telex and navtex: the text as lines on standard output, the
// characters as received in the text file with --out, and recordings that
// hold no message.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "DecodeProgram.h"
#include "PlainAudio.h"
#include "SavedPicture.h"
#include "support/TempFolder.h"
#include "TestBroadcasts.h"
#include "siggen/NavtexBroadcast.h"
#include "siggen/TelexBroadcast.h"

namespace {

// "<serial> <weekday>, <month> <dd>, <yyyy> <HH-MM-SS>.txt" in the C locale.
const std::regex kTextName(R"(99998 [A-Z][a-z]+day, [A-Z][a-z]+ \d\d, \d{4} \d\d-\d\d-\d\d\.txt)");

class TextDecode : public testing::Test {
 protected:
  std::string Record(const siggen::FrequencyPlan& plan, const siggen::RenderOptions& options = {}) {
    const std::string path = folder / "broadcast.wav";
    std::string error;
    EXPECT_TRUE(WriteRecording(plan, path, error, options)) << error;
    return path;
  }

  std::string RecordNavtex(const siggen::NavtexParameters& parameters, const std::string& message) {
    std::string error;
    const auto broadcast = siggen::NavtexBroadcast::Create(parameters, message, error);
    EXPECT_TRUE(broadcast) << error;
    const std::string path = folder / "navtex.wav";
    EXPECT_TRUE(broadcast && WriteWholeBlocks(*broadcast, path, error)) << error;
    return path;
  }

  // Decodes with --out into a fresh folder; `saved` gets the files there.
  ProgramResult DecodeInto(const std::string& mode, const std::string& input,
                           std::vector<std::string>& saved) {
    const std::filesystem::path out = folder.path() / ("out" + std::to_string(++runs_));
    std::filesystem::create_directory(out);
    ProgramResult r = Decode({mode, "--out", out.string(), input});
    saved = FilesIn(out);
    for (std::string& name : saved) name = (out / name).string();
    return r;
  }

  TempFolder folder;

 private:
  int runs_ = 0;
};

std::string Contents(const std::string& path) {
  const auto bytes = ReadBytes(path);
  return {bytes.begin(), bytes.end()};
}

// The text less every line end a teleprinter or a terminal knows: carriage
// return, line feed, and telex's line feed as "|".
std::string Unbroken(std::string text) {
  std::erase_if(text, [](char c) { return c == '\r' || c == '\n' || c == '|'; });
  return text;
}

TEST_F(TextDecode, NavtexPrintsTheMessageExactlyAndSavesItOnlyWithOut) {
  const std::string input = RecordNavtex({}, "WZ 1234\nGALE WARNING: NW 9, LATER 10.");
  const std::string expected = "ZCZC EA01\nWZ 1234\nGALE WARNING: NW 9, LATER 10.\nNNNN\n";
  const std::string received = "ZCZC EA01\r\nWZ 1234\r\nGALE WARNING: NW 9, LATER 10.\r\nNNNN\r\n";

  // Without --out nothing is written, not even into the working folder.
  const std::filesystem::path elsewhere = folder.path() / "elsewhere";
  std::filesystem::create_directory(elsewhere);
  ProgramRun run;
  run.workingFolder = elsewhere.string();
  const ProgramResult plain = Decode({"navtex", input}, run);
  ASSERT_TRUE(plain.exited);
  EXPECT_EQ(plain.exitCode, 0) << plain.err;
  EXPECT_EQ(plain.out, expected);
  EXPECT_TRUE(FilesIn(elsewhere).empty());

  std::vector<std::string> saved;
  const ProgramResult r = DecodeInto("navtex", input, saved);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, expected);
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_TRUE(std::regex_match(std::filesystem::path(saved[0]).filename().string(), kTextName))
      << saved[0];
  EXPECT_EQ(Contents(saved[0]), received);
}

// The text file is kept for more than ten characters; its bytes are the
// characters received: the message and the carriage return and line feed
// after it, which print as one line end.
TEST_F(TextDecode, TheFileIsWrittenFromElevenCharacters) {
  siggen::NavtexParameters bare;
  bare.header.clear();
  bare.trailer.clear();
  for (const std::string message : {"ABCDEFGH", "ABCDEFGHI"}) {
    std::vector<std::string> saved;
    const ProgramResult r = DecodeInto("navtex", RecordNavtex(bare, message), saved);
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.out, message + "\n");
    if (message.size() + 2 <= 10) {
      EXPECT_TRUE(saved.empty()) << message;
      continue;
    }
    ASSERT_EQ(saved.size(), 1u) << message;
    EXPECT_EQ(std::filesystem::file_size(saved[0]), 11u);
    EXPECT_EQ(Contents(saved[0]), message + "\r\n");
  }
}

// On a terminal each of the telex lines stands on a line of its own: the
// carriage return and the line feed code end it once, and no carriage
// return is printed. The file keeps the teleprinter's bytes.
TEST_F(TextDecode, TelexAt50BaudPrintsTheMessagesLines) {
  std::string error;
  const auto broadcast = siggen::TelexBroadcast::Create(
      {}, AfterSettling("\n0600 UTC SECURITE\nFOG BANKS, VIS 0.5 NM.\nWIND NW 5."), error);
  ASSERT_TRUE(broadcast) << error;
  siggen::RenderOptions noisy;
  noisy.snrDb = 20;
  std::vector<std::string> saved;
  const ProgramResult r = DecodeInto("telex", Record(*broadcast, noisy), saved);
  ASSERT_TRUE(r.exited);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  const std::string lines = "\n0600 UTC SECURITE\nFOG BANKS, VIS 0.5 NM.\nWIND NW 5.\n";
  ASSERT_GE(r.out.size(), lines.size());
  EXPECT_EQ(r.out.substr(r.out.size() - lines.size()), lines) << r.out;
  EXPECT_EQ(r.out.find('\r'), std::string::npos) << r.out;
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_TRUE(std::regex_match(std::filesystem::path(saved[0]).filename().string(), kTextName));
  const std::string file = Contents(saved[0]);
  const std::string received = "\r|0600 UTC SECURITE\r|FOG BANKS, VIS 0.5 NM.\r|WIND NW 5.";
  ASSERT_GE(file.size(), received.size());
  EXPECT_EQ(file.substr(file.size() - received.size()), received) << file;
  EXPECT_EQ(Unbroken(file), Unbroken(r.out)) << "the file holds what was printed";
}

// Recordings without a message: the run ends normally; whatever noise
// prints is the whole text, and the file, if kept, holds just that (with
// the teleprinter's line ends, where no carriage return is printed). A
// recording cut short is decoded as far as it goes, but the run fails.
TEST_F(TextDecode, RecordingsWithoutAMessageEndNormally) {
  std::string error;
  const auto telex =
      siggen::TelexBroadcast::Create({}, AfterSettling("\n1 CUT OFF IN THE MIDDLE"), error);
  ASSERT_TRUE(telex) << error;
  const std::string cut = Record(*telex);
  std::filesystem::resize_file(cut, std::filesystem::file_size(cut) * 9 / 10);
  const std::string noise = folder / "noise.wav";
  ASSERT_TRUE(WriteWav(noise, Noise(30)));
  const std::string silence = folder / "silence.wav";
  ASSERT_TRUE(WriteWav(silence, std::vector<std::int16_t>(30 * 44100)));
  const std::string tone = folder / "tone.wav";
  ASSERT_TRUE(WriteWav(tone, Tone(2085, 30)));

  for (const std::string& input : {noise, silence, tone, cut})
    for (const std::string mode : {"telex", "navtex"}) {
      const std::string name = mode + " " + std::filesystem::path(input).filename().string();
      std::vector<std::string> saved;
      const ProgramResult r = DecodeInto(mode, input, saved);
      ASSERT_TRUE(r.exited) << name << ": signal " << r.signal;
      EXPECT_EQ(r.exitCode, input == cut ? 1 : 0) << name << ": " << r.err;
      EXPECT_EQ(r.out.find('\r'), std::string::npos) << name;
      if (saved.empty()) {
        EXPECT_LE(Unbroken(r.out).size(), 10u) << name;
      } else {
        ASSERT_EQ(saved.size(), 1u) << name;
        EXPECT_GT(std::filesystem::file_size(saved[0]), 10u) << name;
        EXPECT_EQ(Unbroken(Contents(saved[0])), Unbroken(r.out)) << name;
      }
    }
}

}  // namespace
