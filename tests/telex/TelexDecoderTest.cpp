/*
 * Drives the telex decoder with synthetic tone bytes, one per sample, and compares the text it
 * prints. Most tests use a receiver forced into a settled state, so that characters are framed
 * correctly from the first one. The others start from the real set-up values to check the glitch
 * filter, the climb of the bit-length estimate and the receiving flag. Shift case, text and
 * estimate live in the receiver and carry over from one call to the next.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "TelexTestSupport.h"

namespace {
// 22050 samples per second / 50 baud = 441.
constexpr double kBit50Baud = 441;  // samples per bit at 50 baud

// ITA2 codes, first bit most significant, mark = 1.
constexpr std::uint8_t kT = 1, kCr = 2, kSpace = 4, kLf = 8, kR = 10, kZ = 17, kY = 21;
constexpr std::uint8_t kFigs = 27, kLtrs = 31, kBlank = 0;

// A telex receiver whose tones have been found and whose bit-length
// estimate has settled on 50 baud.
struct SettledTelex {
  // The order matters: DecoderReset puts the estimate at 230, so the settled value has to be
  // written after it.
  SettledTelex() {
    rig->receiver.StartTelex();
    rig->receiver.DecoderReset();
    rig->receiver.bits.MinCount = kBit50Baud;
  }
  // Mark is held for three bits on both sides, so the first start bit is a clear edge and the last
  // character can finish. The text returned is everything printed so far, not only what this call
  // added.
  std::string Decode(const std::vector<std::uint8_t>& codes, bool markHigh = true) {
    ByteStream s;
    s.Hold(markHigh ? kHigherToneByte : kLowerToneByte, 3 * kBit50Baud);
    for (std::uint8_t c : codes) AppendTelexCharacter(s, c, kBit50Baud, markHigh);
    s.Hold(markHigh ? kHigherToneByte : kLowerToneByte, 3 * kBit50Baud);
    rig->receiver.Telex(s.bytes.data(), static_cast<int>(s.bytes.size()));
    return rig->text();
  }
  // Built by its initialiser before the constructor body runs, which already uses it.
  std::unique_ptr<TelexRig> rig = MakeRig();
};
}  // namespace

TEST(TelexGlitchFilter, PulsesOf100SamplesOrFewerNeverReachTheFilteredBit) {
  struct Case {
    int pulse;
    bool reaches;
  } cases[] = {{1, false}, {50, false}, {100, false}, {101, true}, {150, true}};
  for (const Case& c : cases) {
    auto rig = MakeRig();
    rig->receiver.StartTelex();
    CTelexDecoder& telex = rig->receiver.telex;
    const CBitDecoder& bits = rig->receiver.bits;
    // ProcessRTTY is given the complement of the tone byte, and the higher tone then reads as 1.
    // 500 samples let the filter settle there.
    for (int i = 0; i < 500; ++i) telex.ProcessRTTY(255 - kHigherToneByte);
    ASSERT_EQ(bits.Bitout, 1);
    bool reached = false;
    for (int i = 0; i < c.pulse; ++i) {
      telex.ProcessRTTY(255 - kLowerToneByte);
      reached = reached || bits.Bitout == 0;
    }
    // The filter lags its input, so a pulse may show up only after it has ended; watching goes on
    // until the bit must have returned to 1.
    for (int i = 0; i < 500; ++i) {
      telex.ProcessRTTY(255 - kHigherToneByte);
      reached = reached || bits.Bitout == 0;
    }
    EXPECT_EQ(reached, c.reaches) << c.pulse << " samples";
    EXPECT_EQ(bits.Bitout, 1);
  }
}

TEST(TelexDecoder, ShiftCodesSwitchCaseAndPrintNothing) {
  struct Case {
    std::vector<std::uint8_t> codes;
    std::string text;
  } cases[] = {
      {{kFigs, kZ}, "\""},
      {{kLtrs, kZ}, "Z"},
      {{kFigs, kLtrs, kZ}, "Z"},
      {{kFigs, kT, kR, kLtrs, kT, kR}, "54TR"},
      {{kFigs}, ""},
      {{kBlank, kFigs, kBlank}, " *"},
      {{kLf, kCr, kFigs, kLf, kCr}, "|\r|\r"},
      {{kSpace, kFigs, kSpace, kY}, "  6"},
  };
  for (const Case& c : cases) {
    SettledTelex t;
    EXPECT_EQ(t.Decode(c.codes), c.text);
    EXPECT_EQ(t.rig->chars.text, c.text) << "the window shows what the text holds";
  }
}

TEST(TelexDecoder, UnshiftOnSpaceEndsFiguresCaseAtTheFirstSpace) {
  const std::vector<std::uint8_t> codes = {kFigs, kT, kSpace, kT};
  SettledTelex plain;
  // The space does not touch the case by default, so the second T is still a figure.
  EXPECT_EQ(plain.Decode(codes), "5 5");
  SettledTelex unshifting;
  unshifting.rig->receiver.OnUnshiftOnSpace();
  EXPECT_TRUE(unshifting.rig->receiver.telex.fShiftOnSpace);
  EXPECT_EQ(unshifting.Decode(codes), "5 T");
}

TEST(TelexDecoder, ShiftDownNowTogglesTheCase) {
  SettledTelex t;
  t.Decode({kFigs});
  t.rig->receiver.OnUnshiftNow();
  EXPECT_EQ(t.Decode({kT}), "T");
  t.rig->receiver.OnUnshiftNow();
  // The second toggle goes back to figures, and the new 5 follows the T already printed.
  EXPECT_EQ(t.Decode({kT}), "T5");
}

TEST(TelexDecoder, InvertExchangesMarkAndSpace) {
  // R and Y are bit complements, 01010 and 10101, and swap when mark and space do; T has no such
  // partner here.
  const std::vector<std::uint8_t> codes = {kR, kY, kR, kY, kT};
  SettledTelex asStarted;
  EXPECT_TRUE(asStarted.rig->receiver.telex.fTTYInvert);
  EXPECT_EQ(asStarted.Decode(codes, true), "RYRYT");

  SettledTelex lowMark;
  EXPECT_NE(lowMark.Decode(codes, false), "RYRYT");

  SettledTelex inverted;
  // A start leaves invert on, so one call turns it off and makes the higher tone 0 bits' opposite,
  // with HighFreq at 1.
  inverted.rig->receiver.OnInvert();
  EXPECT_FALSE(inverted.rig->receiver.telex.fTTYInvert);
  EXPECT_EQ(inverted.rig->receiver.bits.HighFreq, 1);
  EXPECT_EQ(inverted.rig->receiver.bits.LowFreq, 0);
  EXPECT_EQ(inverted.Decode(codes, false), "RYRYT");
}

// From the set-up the estimate starts at 230 samples; on 50 baud it climbs
// by half a sample per run, then settles a little above 441.
TEST(TelexDecoder, BitLengthEstimateSettlesOn50Baud) {
  auto rig = MakeRig();
  rig->receiver.StartTelex();
  rig->receiver.DecoderReset();
  EXPECT_EQ(rig->receiver.bits.MinCount, 230);
  ByteStream s;
  s.Hold(kHigherToneByte, 1000);
  const std::uint8_t preamble[] = {kR, kY};
  // Going from 230 to 441 in half-sample steps takes at least 422 runs; the alternating bits of R
  // and Y supply several per character.
  for (int i = 0; i < 600; ++i) AppendTelexCharacter(s, preamble[i % 2], kBit50Baud);
  const std::size_t before = s.bytes.size();
  const std::vector<std::uint8_t> message = {kLtrs, kT, kR, kY, kFigs, kT, kLtrs, kZ, kSpace, kR};
  for (std::uint8_t c : message) AppendTelexCharacter(s, c, kBit50Baud);
  s.Hold(kHigherToneByte, 2000);

  rig->receiver.Telex(s.bytes.data(), static_cast<int>(before));
  const CBitDecoder& bits = rig->receiver.bits;
  EXPECT_GT(bits.MinCount, 441);
  EXPECT_LT(bits.MinCount, 450);
  const std::string settledText = rig->text();
  EXPECT_NE(settledText.substr(0, 20), std::string(10, 'R') + std::string(10, 'Y'))
      << "characters framed before the estimate settles come out wrong";

  rig->receiver.Telex(s.bytes.data() + before, static_cast<int>(s.bytes.size() - before));
  // Ten codes give seven characters because the three shifts print nothing. Feeding the message in
  // a second call also shows that the settled estimate survives between calls.
  EXPECT_EQ(rig->text().substr(settledText.size()), "TRY5Z R");
}

TEST(TelexDecoder, NothingIsDecodedWhileTelexIsNotReceiving) {
  auto rig = MakeRig();
  rig->receiver.StartTelex();
  rig->receiver.Stop();
  ByteStream s;
  AppendTelexCharacter(s, kR, kBit50Baud);
  // The return value tells whether the bytes were taken: 0 after Stop, with no bits counted, and 1
  // for the same bytes once reception has started again.
  EXPECT_EQ(rig->receiver.Telex(s.bytes.data(), static_cast<int>(s.bytes.size())), 0);
  EXPECT_EQ(rig->receiver.bits.BOutCount, 0);
  rig->receiver.StartTelex();
  EXPECT_EQ(rig->receiver.Telex(s.bytes.data(), static_cast<int>(s.bytes.size())), 1);
}
