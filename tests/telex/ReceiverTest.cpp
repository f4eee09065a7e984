/*
 * Covers what starting, resetting and stopping a reception does to the receiver's shared state:
 * the mode flags, polarity, bit-length estimates and status fields. A start puts in first values
 * and DecoderReset, the set-up step, replaces or restores them, so the tests look at the state
 * after each. One test also runs the NAVTEX bit clock over a known bit sequence, and the last
 * checks that a terminating capture ends the reception.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TelexTestSupport.h"
#include "audio/CSoundIn.h"
#include "common/Notifier.h"

namespace {
using Status = std::vector<std::pair<int, std::string>>;
}

TEST(TelexStart, ClearsTheTextAndSeeksWithInvertChecked) {
  auto rig = MakeRig();
  CTelexReceiver& r = rig->receiver;
  r.text.Print('X');
  // Set to the opposite of the expected value, so the check below proves that the start writes it.
  r.telex.fTTYInvert = false;
  r.StartTelex();
  EXPECT_EQ(rig->status.history, (Status{{0, "Telex Receiving....."}, {1, "SEEKING    "}}));
  EXPECT_TRUE(r.IsReceivingTelex);
  EXPECT_FALSE(r.IsReceivingNavtex);
  EXPECT_EQ(rig->text(), "");
  EXPECT_TRUE(r.telex.fTTYInvert);
  EXPECT_EQ(r.bits.HighFreq, 0);
  EXPECT_EQ(r.bits.LowFreq, 1);
  EXPECT_EQ(r.bits.BaudCount, 300);
  EXPECT_EQ(r.bits.MinCount, 300);
  EXPECT_EQ(r.demodulator.governer, 1);
  r.DecoderReset();
  EXPECT_EQ(r.bits.BaudCount, 230);
  EXPECT_EQ(rig->status.history.size(), 2u) << "telex shows no SEEKING at the set-up";
  r.Stop();
  EXPECT_FALSE(r.IsReceivingTelex);
}

TEST(NavtexStart, TakesTheNominalBitLengthOfTheSource) {
  struct Case {
    bool demodulator;
    double bitLength;
  } cases[] = {{false, 220.5}, {true, 222.0}};
  for (const Case& c : cases) {
    auto rig = MakeRig();
    CTelexReceiver& r = rig->receiver;
    r.StartNavtex(c.demodulator);
    EXPECT_TRUE(r.IsReceivingNavtex);
    EXPECT_FALSE(r.IsReceivingTelex);
    EXPECT_EQ(r.bits.BaudCount, c.bitLength);
    EXPECT_EQ(r.bits.MinCount, c.bitLength);
    EXPECT_EQ(r.trace.midpt, 100u);
    EXPECT_EQ(r.navtex.score, 10);
    // A NAVTEX start passes through the telex start, so the telex caption appears first and is
    // then overwritten in field 0.
    EXPECT_EQ(
        rig->status.history,
        (Status{{0, "Telex Receiving....."}, {1, "SEEKING    "}, {0, "Navtex Receiving....."}}));
    // Zeroed so that the values seen afterwards can only come from DecoderReset.
    r.bits.BaudCount = r.bits.MinCount = 0;
    r.DecoderReset();
    EXPECT_EQ(r.bits.BaudCount, c.bitLength);
    EXPECT_EQ(r.bits.MinCount, c.bitLength);
    EXPECT_EQ(rig->status.field[1], "SEEKING    ");
    EXPECT_EQ(rig->status.Count("SEEKING    "), 2);
  }
}

// The bit clock ticks once per bit length on average and keeps the
// fraction; the bits it takes are the ones sent.
TEST(NavtexBitClock, TakesOneBitPerBitLength) {
  struct Case {
    bool demodulator;
    double samplesPerBit;
  } cases[] = {{false, 220.5}, {true, 222.0}};
  for (const Case& c : cases) {
    auto rig = MakeRig();
    CTelexReceiver& r = rig->receiver;
    r.StartNavtex(c.demodulator);
    r.demodulator.governer = 11;
    r.DecoderReset();
    // Valid groups keep four 1 bits to three 0 bits, as the polarity needs.
    const std::vector<char> sent = SitorBits(std::vector<std::uint8_t>(140, 86));  // 1010110
    ByteStream s;
    for (char bit : sent) s.Hold(bit ? kHigherToneByte : kLowerToneByte, c.samplesPerBit);
    r.navtex.Navtex(s.bytes.data(), static_cast<int>(s.bytes.size()));
    // Up to two bits may be missing or extra because of the filter delay and the clock's starting
    // phase.
    EXPECT_NEAR(r.navtex.statInd, static_cast<int>(sent.size()) % kBitRing, 2) << c.samplesPerBit;
    // The glitch filter delays the bits; find how far and compare.
    int matchingOffsets = 0;
    for (int delay = 0; delay < 4; ++delay) {
      bool same = true;
      // The first 100 bits are skipped to let the clock and polarity settle.
      for (int i = 100; i < 900; ++i) same = same && r.navtex.status[i] == sent[i + delay];
      matchingOffsets += same;
    }
    // The 7-bit pattern differs from itself at any shift below 7, so at most one delay can match;
    // none would mean wrong or slipped bits.
    EXPECT_EQ(matchingOffsets, 1) << c.samplesPerBit;
    EXPECT_NEAR(r.bits.BaudCount, c.samplesPerBit, 0.5);
  }
}

TEST(PLLTelex, EndsTheReceptionWhenCaptureIsTerminating) {
  auto rig = MakeRig();
  SilentNotifier notifier;
  CSoundIn sc(notifier);  // never opened: terminating
  rig->receiver.StartTelex();
  rig->receiver.PLLTelex(sc);
  // The host is told once, and PLLTelex returns without marking the demodulator ready.
  EXPECT_EQ(rig->host.terminations, 1);
  EXPECT_FALSE(rig->receiver.demodulator.bReady);
}
