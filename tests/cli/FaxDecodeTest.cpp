// corvo-decode fax on recordings: bad ones, standard input, continuous
// reception.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "DecodeProgram.h"
#include "PlainAudio.h"
#include "SavedPicture.h"
#include "support/TempFolder.h"
#include "TestBroadcasts.h"

namespace {

class FaxDecode : public testing::Test {
 protected:
  // A broadcast of the test chart at 120 lines a minute, index 576.
  std::string Broadcast(const std::string& name, int chartLines) {
    const std::string path = folder / name;
    std::string error;
    EXPECT_TRUE(WriteRecording(
        siggen::FaxBroadcast(ShortBroadcast(120, 576), TestChart(chartLines)), path, error))
        << error;
    return path;
  }

  std::filesystem::path OutFolder(const std::string& name) {
    const std::filesystem::path out = folder.path() / name;
    std::filesystem::create_directory(out);
    return out;
  }

  TempFolder folder;
};

// Unreadable input: a message naming the file, exit status 1, nothing
// saved, in every mode.
TEST_F(FaxDecode, UnreadableInputIsNamedAndExitsWithOne) {
  const std::string empty = folder / "empty.wav";
  std::ofstream{empty};
  const std::string text = folder / "notes.wav";
  std::ofstream(text) << std::string(4000, 'x');
  const std::string headerOnly = folder / "header.wav";
  {
    const std::string whole = Broadcast("whole.wav", 10);
    std::filesystem::copy_file(whole, headerOnly);
    std::filesystem::resize_file(headerOnly, 30);
  }
  for (const std::string& input : {folder / "missing.wav", empty, text, headerOnly})
    for (const std::string mode : {"fax", "telex", "navtex"}) {
      const auto out = OutFolder("out");
      const ProgramResult r = Decode({mode, "--out", out.string(), input});
      ASSERT_TRUE(r.exited) << mode << " " << input;
      EXPECT_EQ(r.exitCode, 1) << mode << " " << input;
      EXPECT_NE(r.err.find("corvo-decode: Could not read the audio file " + input),
                std::string::npos)
          << r.err;
      EXPECT_TRUE(r.out.empty()) << r.out;
      EXPECT_TRUE(FilesIn(out).empty()) << mode << " " << input;
    }
}

// A 16-bit mono WAV header for `dataBytes` of audio at `rate`, followed by
// `present` bytes of silence.
std::string WavWithHeader(std::uint32_t rate, std::uint32_t dataBytes, std::uint32_t present) {
  auto le = [](std::uint32_t v, int bytes) {
    std::string s;
    for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>(v >> (8 * i)));
    return s;
  };
  return "RIFF" + le(36 + dataBytes, 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(1, 2) +
         le(rate, 4) + le(rate * 2, 4) + le(2, 2) + le(16, 2) + "data" + le(dataBytes, 4) +
         std::string(present, '\0');
}

// Input that cannot be read to its end, or holds no audio, fails the run
// with the reason, whether it comes from a file or from standard input; a
// header that only says "length unknown", as streaming recorders write it,
// is no fault.
TEST_F(FaxDecode, InputThatEndsEarlyOrHoldsNoAudioExitsWithOne) {
  folder.Write("announces-more.wav", WavWithHeader(44100, 400000, 200000));
  folder.Write("no-frames.wav", WavWithHeader(44100, 0, 0));
  folder.Write("three-hertz.wav", WavWithHeader(3, 20, 20));
  folder.Write("streamed.wav", WavWithHeader(44100, 0xffffffffu, 200000));
  folder.Write("empty.raw", "");
  struct Case {
    std::string input;       // a file's name, or "<" and what standard input is
    std::string message;     // "" when the run must succeed
  } cases[] = {
      {"announces-more.wav", "the file is shorter than its header says"},
      {"no-frames.wav", "the file holds no audio"},
      {"three-hertz.wav", "its sample rate of 3 Hz is not between 8000 and 384000 Hz"},
      {"streamed.wav", ""},
      {"<empty.raw", "it holds no audio"},
      {"<.", "Is a directory"},
  };
  for (const Case& c : cases)
    for (const std::string mode : {"fax", "navtex"}) {
      ProgramRun run;
      std::vector<std::string> args = {mode, "--quiet"};
      if (c.input[0] == '<') {
        run.inputFile = folder / c.input.substr(1);
      } else {
        args.push_back(folder / c.input);
      }
      const ProgramResult r = Decode(args, run);
      ASSERT_TRUE(r.exited) << c.input;
      if (c.message.empty()) {
        EXPECT_EQ(r.exitCode, 0) << c.input << ": " << r.err;
        continue;
      }
      EXPECT_EQ(r.exitCode, 1) << mode << " " << c.input;
      const std::string source = c.input[0] == '<' ? std::string("the audio input")
                                                    : "the audio file " + folder / c.input;
      EXPECT_NE(r.err.find("corvo-decode: Could not read " + source + ": " + c.message),
                std::string::npos)
          << r.err;
    }
}

// Without --out the pictures go to the folder the program runs in.
TEST_F(FaxDecode, WithoutOutPicturesGoToTheCurrentFolder) {
  const std::string input = Broadcast("broadcast.wav", 30);
  ProgramRun run;
  run.workingFolder = OutFolder("here").string();
  const ProgramResult r = Decode({"fax", "--quiet", "--start", "auto", input}, run);
  ASSERT_TRUE(r.exited);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  const std::vector<std::string> printed = Lines(r.out);
  ASSERT_EQ(printed.size(), 1u) << r.out;
  EXPECT_EQ(FilesIn(run.workingFolder), printed);
}

// Audio that holds no picture: the run succeeds and saves nothing.
TEST_F(FaxDecode, AudioWithoutAPictureGivesAnEmptyResult) {
  struct Case {
    const char* name;
    std::vector<std::int16_t> samples;
    std::vector<std::string> options;
  } cases[] = {
      {"one second of tone, manual start", Tone(1900, 1), {}},
      {"a minute of noise, automatic start", Noise(60), {"--start", "auto"}},
      {"a minute of noise, continuous", Noise(60), {"--start", "continuous"}},
      {"a minute of silence, automatic start",
       std::vector<std::int16_t>(60 * 44100),
       {"--start", "auto"}},
  };
  for (const Case& c : cases) {
    const std::string input = folder / "input.wav";
    ASSERT_TRUE(WriteWav(input, c.samples));
    const auto out = OutFolder("out");
    std::vector<std::string> args = {"fax", "--quiet", "--out", out.string()};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.push_back(input);
    const ProgramResult r = Decode(args);
    ASSERT_TRUE(r.exited) << c.name;
    EXPECT_EQ(r.exitCode, 0) << c.name;
    EXPECT_TRUE(r.out.empty()) << c.name << ": " << r.out;
    EXPECT_TRUE(r.err.empty()) << c.name << ": " << r.err;
    EXPECT_TRUE(FilesIn(out).empty()) << c.name;
  }
}

// A recording cut off in the middle of the picture: the rows received are
// kept, and the file says exactly how many there are; the run still fails,
// since the recording did not hold what its header announced.
TEST_F(FaxDecode, ARecordingCutShortKeepsTheRowsReceived) {
  const std::string input = Broadcast("cut.wav", 150);
  std::filesystem::resize_file(input, std::filesystem::file_size(input) / 2);
  const auto out = OutFolder("out");
  const ProgramResult r =
      Decode({"fax", "--quiet", "--start", "auto", "--out", out.string(), input});
  ASSERT_TRUE(r.exited);
  EXPECT_EQ(r.exitCode, 1) << r.err;
  EXPECT_NE(r.err.find("corvo-decode: Could not read the audio file " + input +
                       ": the file is shorter than its header says"),
            std::string::npos)
      << r.err;
  const std::vector<std::string> printed = Lines(r.out);
  ASSERT_EQ(printed.size(), 1u) << r.out;
  const auto picture = ReadSavedPicture(printed[0]);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->bytes.size(), 1078u + 1280u * picture->Height());
  // The chart's lines that made it into the first half of the recording,
  // two rows for three of them; no rows after them but the last one cut.
  const siggen::FaxBroadcast whole(ShortBroadcast(120, 576), TestChart(150));
  const double lines = (whole.Duration() / 2 - whole.PictureStart()) / whole.LineSeconds();
  const ChartRows rows = FindChartRows(*picture);
  EXPECT_NEAR(rows.count, lines * 2 / 3, 3);
  EXPECT_GE(rows.first + rows.count, picture->Height() - 1);
}

// Raw 16-bit audio on standard input, through a pipe, decodes to the very
// bytes the same audio gives from a file.
TEST_F(FaxDecode, StandardInputGivesThePictureTheFileGives) {
  siggen::RenderOptions options;
  const auto samples = siggen::RenderToVector(
      siggen::FaxBroadcast(ShortBroadcast(120, 576), TestChart(60)), options);
  ASSERT_FALSE(samples.empty());
  const std::string wav = folder / "broadcast.wav";
  ASSERT_TRUE(WriteWav(wav, samples));
  ProgramRun piped;
  piped.inputThroughPipe = true;
  piped.inputBytes.resize(samples.size() * 2);
  for (std::size_t n = 0; n < samples.size(); ++n) {
    const auto v = static_cast<std::uint16_t>(samples[n]);
    piped.inputBytes[2 * n] = static_cast<char>(v & 0xff);
    piped.inputBytes[2 * n + 1] = static_cast<char>(v >> 8);
  }

  const auto fromFile = OutFolder("file");
  const ProgramResult a =
      Decode({"fax", "--quiet", "--start", "auto", "--out", fromFile.string(), wav});
  const auto fromPipe = OutFolder("pipe");
  const ProgramResult b =
      Decode({"fax", "--quiet", "--start", "auto", "--out", fromPipe.string(), "-"}, piped);
  const auto fromPipeNoName = OutFolder("pipe2");
  const ProgramResult c =
      Decode({"fax", "--quiet", "--start", "auto", "--out", fromPipeNoName.string()}, piped);
  for (const ProgramResult* r : {&a, &b, &c}) {
    ASSERT_TRUE(r->exited);
    EXPECT_EQ(r->exitCode, 0) << r->err;
    ASSERT_EQ(Lines(r->out).size(), 1u) << r->out;
  }
  const auto expected = ReadBytes(Lines(a.out)[0]);
  ASSERT_GT(expected.size(), 1078u + 1280u * 30);
  EXPECT_EQ(ReadBytes(Lines(b.out)[0]), expected);
  EXPECT_EQ(ReadBytes(Lines(c.out)[0]), expected);
  EXPECT_EQ(Lines(b.out)[0].rfind(fromPipe.string() + "/99998 ", 0), 0u) << b.out;
}

// --start continuous: each picture's path as it is saved.
TEST_F(FaxDecode, ContinuousStartPrintsEachPicture) {
  const std::string input = folder / "two.wav";
  std::string error;
  ASSERT_TRUE(WriteRecording(CloseBroadcasts(TestChart(90), TestChart(60)), input, error)) << error;
  const auto out = OutFolder("out");
  const ProgramResult r =
      Decode({"fax", "--quiet", "--start", "continuous", "--out", out.string(), input});
  ASSERT_TRUE(r.exited);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  const std::vector<std::string> printed = Lines(r.out);
  ASSERT_EQ(printed.size(), 2u) << r.out;
  EXPECT_EQ(printed[0].rfind(out.string() + "/99998 ", 0), 0u) << printed[0];
  EXPECT_EQ(printed[1].rfind(out.string() + "/99997 ", 0), 0u) << printed[1];
  EXPECT_EQ(FilesIn(out).size(), 2u);
  const int chartRows[] = {60, 40};
  for (std::size_t k = 0; k < 2; ++k) {
    const auto picture = ReadSavedPicture(printed[k]);
    ASSERT_TRUE(picture);
    EXPECT_NEAR(FindChartRows(*picture).count, chartRows[k], 2) << printed[k];
  }
}

}  // namespace
