// Radio telex as a teleprinter would receive it: a reference start-stop
// receiver decodes the rendered audio, and its codes are compared with the
// ITA2 combinations written out here from the alphabet itself.

#include <gtest/gtest.h>

#include <cmath>

#include "CaseName.h"
#include "SignalProbe.h"
#include "siggen/Renderer.h"
#include "siggen/TelexBroadcast.h"

namespace {

constexpr double kRate = 44100.0;

// ITA2 combinations in the order sent, Z (mark) = 1.
constexpr std::uint8_t kLtrs = 0b11111, kFigs = 0b11011, kSpace = 0b00100, kCr = 0b00010,
                       kLf = 0b01000;
constexpr std::uint8_t kA = 0b11000, kB = 0b10011, kR = 0b01010, kY = 0b10101, kQ = 0b11101,
                       kW = 0b11001, kE = 0b10000, kZ = 0b10001;

struct Received {
  std::vector<std::uint8_t> codes;
  std::vector<double> startEdges;  // seconds
};

// A plain start-stop receiver: wait for mark-to-space, sample the five data
// elements in their middles, then wait for the stop element.
Received ReceiveTelex(const std::vector<std::int16_t>& audio, double centreHz, bool markHigh,
                      double baud) {
  const auto frequency = probe::Discriminate(audio, kRate, centreHz);
  auto isMark = [&](double seconds) {
    const long n = probe::SampleAt(seconds, kRate) + probe::kDiscriminatorDelay;
    if (n >= static_cast<long>(frequency.size())) return true;
    return (frequency[static_cast<std::size_t>(n)] > centreHz) == markHigh;
  };
  Received received;
  const double bit = 1.0 / baud;
  const double end = static_cast<double>(audio.size()) / kRate;
  for (const auto& change : probe::ThresholdCrossings(frequency, kRate, centreHz, 0.0, end)) {
    const bool toSpace = change.rising != markHigh;
    if (!toSpace) continue;
    if (!received.startEdges.empty() && change.seconds < received.startEdges.back() + 6.5 * bit) {
      continue;  // inside the previous character
    }
    if (isMark(change.seconds + 0.5 * bit)) continue;  // not a whole start element
    std::uint8_t code = 0;
    for (int unit = 1; unit <= 5; ++unit) {
      code = static_cast<std::uint8_t>((code << 1) | isMark(change.seconds + (unit + 0.5) * bit));
    }
    received.codes.push_back(code);
    received.startEdges.push_back(change.seconds);
  }
  return received;
}

struct TelexCase {
  const char* name;
  double baud;
  double stopBits;
  bool invert;
};
class TelexRoundTripTest : public ::testing::TestWithParam<TelexCase> {};

TEST_P(TelexRoundTripTest, ReferenceReceiverReadsTheCodesWithShifts) {
  siggen::TelexParameters p;
  p.baud = GetParam().baud;
  p.stopBits = GetParam().stopBits;
  p.invert = GetParam().invert;
  p.idleBeforeSeconds = 0.5;
  p.idleAfterSeconds = 0.5;
  std::string error;
  const auto telex = siggen::TelexBroadcast::Create(p, "RY 12 ab-\n", error);
  ASSERT_TRUE(telex) << error;
  const std::vector<std::uint8_t> expected = {kLtrs, kR, kY, kSpace, kFigs, kQ,  kW, kSpace,
                                              kLtrs, kA, kB, kFigs,  kA,    kCr, kLf};
  EXPECT_EQ(telex->Codes(), expected);

  const auto audio = siggen::RenderToVector(*telex, siggen::RenderOptions{});
  const Received received = ReceiveTelex(audio, p.centreHz, !p.invert, p.baud);
  EXPECT_EQ(received.codes, expected);
  // Characters follow each other at 6 + stop elements; the first start
  // element begins when the idle mark ends.
  ASSERT_EQ(received.startEdges.size(), expected.size());
  EXPECT_NEAR(received.startEdges.front(), p.idleBeforeSeconds, 0.2e-3);
  for (std::size_t i = 1; i < received.startEdges.size(); ++i) {
    EXPECT_NEAR(received.startEdges[i] - received.startEdges[i - 1], telex->CharacterSeconds(),
                0.2e-3);
  }
  EXPECT_DOUBLE_EQ(telex->CharacterSeconds(), (6.0 + p.stopBits) / p.baud);
  EXPECT_NEAR(telex->Duration(), 1.0 + 15 * telex->CharacterSeconds(), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Rates, TelexRoundTripTest,
                         ::testing::Values(TelexCase{"Baud45_45", 45.45, 1.5, false},
                                           TelexCase{"Baud50", 50.0, 1.5, false},
                                           TelexCase{"Baud75OneStop", 75.0, 1.0, false},
                                           TelexCase{"Baud100TwoStops", 100.0, 2.0, false},
                                           TelexCase{"Baud50Inverted", 50.0, 1.5, true}),
                         CaseName<TelexCase>);

TEST(TelexBroadcastTest, MarkIsTheHigherToneUnlessInverted) {
  siggen::TelexParameters p;
  std::string error;
  const auto normal = siggen::TelexBroadcast::Create(p, "E", error);
  p.invert = true;
  const auto inverted = siggen::TelexBroadcast::Create(p, "E", error);
  ASSERT_TRUE(normal && inverted);
  EXPECT_DOUBLE_EQ(normal->Keying().Tones().markHz, 2085.0);
  EXPECT_DOUBLE_EQ(normal->Keying().Tones().spaceHz, 1915.0);
  EXPECT_DOUBLE_EQ(inverted->Keying().Tones().markHz, 1915.0);
  // Idle is steady mark.
  EXPECT_DOUBLE_EQ(normal->FrequencyAt(0.0), 2085.0);
  EXPECT_DOUBLE_EQ(normal->FrequencyAt(normal->Duration() - 0.01), 2085.0);
}

TEST(TelexBroadcastTest, BitElementsKeepTheirLength) {
  // "E" after LTRS: start 0, E = 10000, stop; the space run of E's last four
  // units and the stop element give exact lengths on the audio.
  siggen::TelexParameters p;
  p.baud = 50.0;
  p.idleBeforeSeconds = 0.3;
  std::string error;
  const auto telex = siggen::TelexBroadcast::Create(p, "E", error);
  ASSERT_TRUE(telex);
  const auto audio = siggen::RenderToVector(*telex, siggen::RenderOptions{});
  const auto changes = probe::ThresholdCrossings(probe::Discriminate(audio, kRate, 2000.0), kRate,
                                                 2000.0, 0.0, telex->Duration());
  // LTRS: start (space) then mark for 5 + 1.5 elements; E: start, one mark
  // unit, four space units, stop.
  const double bit = 0.02;
  const std::vector<double> expected = {
      0.3, 0.3 + bit, 0.3 + 7.5 * bit, 0.3 + 8.5 * bit, 0.3 + 9.5 * bit, 0.3 + 13.5 * bit};
  ASSERT_EQ(changes.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(changes[i].seconds, expected[i], 0.2e-3) << "edge " << i;
  }
}

TEST(TelexBroadcastTest, UnshiftOnSpaceRepeatsTheFiguresShift) {
  siggen::TelexParameters p;
  std::string error;
  const auto plain = siggen::TelexBroadcast::Create(p, "1 2", error);
  p.unshiftOnSpace = true;
  const auto unshifting = siggen::TelexBroadcast::Create(p, "1 2", error);
  ASSERT_TRUE(plain && unshifting);
  EXPECT_EQ(plain->Codes(), (std::vector<std::uint8_t>{kFigs, kQ, kSpace, kW}));
  EXPECT_EQ(unshifting->Codes(), (std::vector<std::uint8_t>{kFigs, kQ, kSpace, kFigs, kW}));
}

TEST(TelexBroadcastTest, LineEndsBecomeCarriageReturnAndLineFeed) {
  siggen::TelexParameters p;
  std::string error;
  for (const char* text : {"E\nE", "E\r\nE"}) {
    const auto telex = siggen::TelexBroadcast::Create(p, text, error);
    ASSERT_TRUE(telex);
    EXPECT_EQ(telex->Codes(), (std::vector<std::uint8_t>{kLtrs, kE, kCr, kLf, kE})) << text;
  }
  const auto lone = siggen::TelexBroadcast::Create(p, "E\rE", error);
  ASSERT_TRUE(lone);
  EXPECT_EQ(lone->Codes(), (std::vector<std::uint8_t>{kLtrs, kE, kCr, kE}));
}

TEST(TelexBroadcastTest, BothFiguresOfTheZCombinationAreAccepted) {
  siggen::TelexParameters p;
  std::string error;
  const auto telex = siggen::TelexBroadcast::Create(p, "+\"", error);
  ASSERT_TRUE(telex) << error;
  EXPECT_EQ(telex->Codes(), (std::vector<std::uint8_t>{kFigs, kZ, kZ}));
}

TEST(TelexBroadcastTest, UnsendableCharacterIsNamed) {
  std::string error;
  EXPECT_FALSE(siggen::TelexBroadcast::Create(siggen::TelexParameters{}, "AB_C", error));
  EXPECT_NE(error.find("'_'"), std::string::npos) << error;
  EXPECT_NE(error.find("position 2"), std::string::npos) << error;
}

TEST(TelexBroadcastTest, BadKeyingParametersAreRefused) {
  std::string error;
  siggen::TelexParameters p;
  p.stopBits = 1.25;
  EXPECT_FALSE(siggen::TelexBroadcast::Create(p, "E", error));
  p = {};
  p.baud = 0.0;
  EXPECT_FALSE(siggen::TelexBroadcast::Create(p, "E", error));
  p = {};
  p.shiftHz = 5000.0;
  EXPECT_FALSE(siggen::TelexBroadcast::Create(p, "E", error));
}

TEST(TelexBroadcastTest, ReceiverWindowCoversTheDefaultTonesOnly) {
  EXPECT_TRUE(siggen::TonesInsideReceiverWindow(siggen::TonesAround(2000.0, 170.0, false)));
  EXPECT_TRUE(siggen::TonesInsideReceiverWindow(siggen::TonesAround(1500.0, 800.0, false)));
  EXPECT_FALSE(siggen::TonesInsideReceiverWindow(siggen::TonesAround(1100.0, 170.0, false)));
  EXPECT_FALSE(siggen::TonesInsideReceiverWindow(siggen::TonesAround(2650.0, 170.0, true)));
}

}  // namespace
