// Telex and NAVTEX broadcasts made by the signal generators, received
// through reception control from a recording; the text saved when the
// recording ends.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ReceptionRig.h"
#include "SavedPicture.h"
#include "support/TempFolder.h"
#include "TestBroadcasts.h"
#include "siggen/NavtexBroadcast.h"
#include "siggen/TelexBroadcast.h"

namespace {

const std::string kTextName = "99998 Tuesday, May 17, 2011 14-05-09.txt";

class TextReception : public testing::Test {
 protected:
  // Receives the recording of `plan` to its end, as NAVTEX or telex.
  std::unique_ptr<ReceptionRig> Receive(const siggen::FrequencyPlan& plan, bool navtex,
                                        const siggen::RenderOptions& options = {}) {
    const std::string recording = folder / "broadcast.wav";
    std::string error;
    EXPECT_TRUE(WriteRecording(plan, recording, error, options)) << error;
    return ReceiveRecording(recording, navtex);
  }

  std::unique_ptr<ReceptionRig> ReceiveRecording(const std::string& recording, bool navtex) {
    auto rig = std::make_unique<ReceptionRig>(folder.Prefix(), recording);
    if (navtex)
      rig->reception.OnToolsNavtexdecoder();
    else
      rig->reception.OnToolsTelexdecoder();
    EXPECT_TRUE(rig->reception.AnyReception());
    EXPECT_TRUE(rig->Drive().inputEnded);
    EXPECT_FALSE(rig->reception.AnyReception());
    EXPECT_FALSE(rig->ui.tickerRunning);
    return rig;
  }

  std::unique_ptr<ReceptionRig> ReceiveNavtex(const siggen::NavtexParameters& parameters,
                                              const std::string& message) {
    std::string error;
    auto broadcast = siggen::NavtexBroadcast::Create(parameters, message, error);
    EXPECT_TRUE(broadcast) << error;
    if (!broadcast) return nullptr;
    const std::string recording = folder / "broadcast.wav";
    EXPECT_TRUE(WriteWholeBlocks(*broadcast, recording, error)) << error;
    return ReceiveRecording(recording, true);
  }

  TempFolder folder;
};

TEST_F(TextReception, NavtexMessageIsPrintedExactlyAndSaved) {
  const auto rig = ReceiveNavtex({}, "GALE WARNING 1205 UTC: SW 8 TO 9.\nVIS 2 NM.");
  ASSERT_TRUE(rig);
  const std::string expected =
      "ZCZC EA01\r\nGALE WARNING 1205 UTC: SW 8 TO 9.\r\nVIS 2 NM.\r\nNNNN\r\n";
  EXPECT_EQ(rig->ui.text, expected);
  const std::string name = folder.Prefix() + kTextName;
  ASSERT_EQ(rig->ui.saved, std::vector<std::string>{name});
  EXPECT_EQ(rig->ui.opened, std::vector<std::string>{name});
  const std::vector<std::uint8_t> bytes = ReadBytes(name);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), expected);
}

// The file is kept only for more than ten characters. The NAVTEX bit clock
// is fixed, so the characters printed are exactly those sent: the message
// and the carriage return and line feed that end it.
struct LengthCase {
  const char* message;
  bool kept;
};

class TextLength : public TextReception, public testing::WithParamInterface<LengthCase> {};

TEST_P(TextLength, IsSavedFromElevenCharacters) {
  siggen::NavtexParameters bare;
  bare.header.clear();
  bare.trailer.clear();
  const auto rig = ReceiveNavtex(bare, GetParam().message);
  ASSERT_TRUE(rig);
  const std::string printed = std::string(GetParam().message) + "\r\n";
  ASSERT_EQ(rig->ui.text, printed);
  EXPECT_TRUE(rig->ui.failures.empty());
  if (!GetParam().kept) {
    EXPECT_TRUE(rig->ui.saved.empty());
    EXPECT_TRUE(rig->ui.opened.empty());
    return;
  }
  ASSERT_EQ(rig->ui.saved, std::vector<std::string>{folder.Prefix() + kTextName});
  EXPECT_EQ(rig->ui.opened, rig->ui.saved);
  const std::vector<std::uint8_t> bytes = ReadBytes(rig->ui.saved[0]);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), printed);
}

INSTANTIATE_TEST_SUITE_P(Characters, TextLength,
                         testing::Values(LengthCase{"ABCDEFGH", false},
                                         LengthCase{"ABCDEFGHI", true}),
                         [](const auto& test) {
                           return test.param.kept ? std::string("Eleven") : std::string("Ten");
                         });

// The telex decoder estimates the bit length from the signal; once it has
// settled, the message prints as sent (a line feed shows as a bar).
TEST_F(TextReception, TelexMessageAt50BaudDecodesOnceTheEstimateHasSettled) {
  siggen::RenderOptions noisy;
  noisy.snrDb = 20;
  std::string error;
  const auto broadcast = siggen::TelexBroadcast::Create(
      {}, AfterSettling("\n1205 UTC GALE WARNING SW 8 TO 9, VIS 2 NM."), error);
  ASSERT_TRUE(broadcast) << error;
  const auto rig = Receive(*broadcast, false, noisy);

  const std::string tail = "\r|1205 UTC GALE WARNING SW 8 TO 9, VIS 2 NM.";
  ASSERT_GE(rig->ui.text.size(), tail.size());
  EXPECT_EQ(rig->ui.text.substr(rig->ui.text.size() - tail.size()), tail) << rig->ui.text;
  ASSERT_EQ(rig->ui.saved.size(), 1u);
  const std::vector<std::uint8_t> bytes = ReadBytes(rig->ui.saved[0]);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), rig->ui.text);
}

}  // namespace
