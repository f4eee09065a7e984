/*
 * Checks how NAVTEX text is rebuilt from characters that are sent twice. Codes are laid out as
 * alternating first copies (DX) and repeats (RX), chosen slots are overwritten, and the resulting
 * bits are fed to a receiver whose text, lock state and error counters are then compared. The
 * polarity tests skip the slots and hand single tone bytes to the decoder. They set the
 * demodulator's governer by hand, since bytes count only once the tones are found.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "TelexTestSupport.h"

namespace {
// 0 has no 1 bits, so it can never pass as a four-of-seven code.
constexpr std::uint8_t kDamaged = 0, kLetters = 45, kLowerCase = 43, kA = 113, kW = 114;
// 37 pairs of 7-bit groups are 518 bits, just over the 512 the frame search waits for.
constexpr int kPhasing = 37;  // pairs: the lock comes with the first burst
constexpr int kTail = 80;     // pairs: enough bursts to print everything

struct Case {
  const char* name;
  std::vector<std::uint8_t> dx;
  std::function<void(FecSlots&)> damage;
  std::string text;
};

// The damage is done before the slots become bits, so it changes values but never the timing or
// the framing.
std::string Decode(const Case& c, BitFed& f) {
  FecSlots fec(c.dx, kPhasing, kTail);
  if (c.damage) c.damage(fec);
  f.Feed(SitorBits(fec.slots));
  return f.rig->text();
}
}  // namespace

TEST(NavtexCorrection, TheRepeatStandsInForADamagedFirstCopy) {
  const std::vector<std::uint8_t> e = SitorCodes("E");      // letters shift, E
  const std::vector<std::uint8_t> three = SitorCodes("3");  // figures shift, E
  // A valid first copy wins over a differing repeat. A control code that arrives only as a repeat
  // prints its table byte and has no effect: the lost figures shift gives 0xFE, and the code meant
  // as 3 comes out as E. That literal is split because a hex escape would swallow the E that
  // follows.
  const Case cases[] = {
      {"clean", e, nullptr, "E"},
      {"DX damaged, letters", e, [](FecSlots& s) { s.Dx(1) = kDamaged; }, "E"},
      {"DX damaged, figures", three, [](FecSlots& s) { s.Dx(1) = kDamaged; }, "3"},
      {"both damaged", e, [](FecSlots& s) { s.Dx(1) = s.Rx(1) = kDamaged; }, "#"},
      {"RX damaged only", e, [](FecSlots& s) { s.Rx(1) = kDamaged; }, "E"},
      {"DX and RX differ", {kLetters, kA}, [](FecSlots& s) { s.Rx(1) = kW; }, "A"},
      {"line ends", SitorCodes("\n"), nullptr, "\r\n"},
      {"line feed as a repeat", SitorCodes("\n"), [](FecSlots& s) { s.Dx(1) = kDamaged; },
       "\r\x0b"},
      {"figures shift as a repeat", SitorCodes("E3E"), [](FecSlots& s) { s.Dx(2) = kDamaged; },
       "E\xfe"
       "EE"},
      {"lower case toggles", {kLetters, kLowerCase, kA, kLowerCase, kA}, nullptr, "aA"},
  };
  for (const Case& c : cases) {
    BitFed f;
    EXPECT_EQ(Decode(c, f), c.text) << c.name;
    EXPECT_TRUE(f.navtex().bSynch) << c.name;
  }
}

TEST(NavtexCorrection, ADamagedFirstCopyBesideAnIdleRepeatIsNotCounted) {
  const std::vector<std::uint8_t> dx = SitorCodes("NAVTEX");
  // The count includes the leading letters shift, so n is 7 and n - 1 is the X.
  const int n = static_cast<int>(dx.size());
  struct Damage {
    const char* name;
    int dxIndex;  // message index of the damaged DX slot
    int oerrors;
  } cases[] = {
      {"last character", n - 1, 1},
      {"phasing after the message", n + 6, 0},
  };
  for (const Damage& d : cases) {
    BitFed f;
    const Case c{d.name, dx, [&](FecSlots& s) { s.Dx(d.dxIndex) = kDamaged; }, "NAVTEX"};
    EXPECT_EQ(Decode(c, f), "NAVTEX") << d.name;
    EXPECT_EQ(f.navtex().oerrors, d.oerrors) << d.name;
  }
}

// Ten damaged first copies in a row drop the lock at the tenth; its repeat
// is still printed, and acquisition starts again.
TEST(NavtexCorrection, TenDamagedFirstCopiesInARowLoseTheLock) {
  const std::string text = "ABCDEFGHIJKLMNOP";
  const std::vector<std::uint8_t> dx = SitorCodes(text);  // letters shift first
  BitFed f;
  const Case c{"ten", dx,
               [](FecSlots& s) {
                 // Index 0 is the letters shift, so slots 3 to 12 hold C to L. The tenth loss is
                 // L, which makes the expected text A to L, 12 characters.
                 for (int i = 3; i < 13; ++i) s.Dx(i) = kDamaged;
               },
               ""};
  const std::string out = Decode(c, f);
  EXPECT_EQ(out, text.substr(0, 12)) << "valid first copies after the loss are not printed";
  EXPECT_EQ(f.rig->status.Count("SEEKING    "), 3) << "start, set-up, lost lock";
  // Losing the lock also sends the demodulator back to searching for tones.
  EXPECT_EQ(f.rig->receiver.demodulator.governer, 1);
}

TEST(NavtexCorrection, NothingIsPrintedForIdleAndPhasing) {
  BitFed f;
  FecSlots fec({}, kPhasing, kTail);
  f.Feed(SitorBits(fec.slots));
  EXPECT_TRUE(f.navtex().bSynch);
  EXPECT_EQ(f.rig->text(), "");
}

// Valid groups hold four 1 bits to three 0 bits, so over time the commoner tone must be the 1. The
// decoder keeps a score per tone and sets the polarity again as the scores change.
TEST(NavtexPolarity, TheToneHeardMoreOftenIsTheOneBitAndATieMakesTheLowerToneOne) {
  auto rig = MakeRig();
  rig->receiver.StartNavtex(false);
  rig->receiver.demodulator.governer = 11;
  rig->receiver.DecoderReset();
  CNavtexDecoder& navtex = rig->receiver.navtex;
  const CBitDecoder& bits = rig->receiver.bits;
  navtex.ProcessBuffer(kHigherToneByte);
  EXPECT_EQ(bits.HighFreq, 1);
  EXPECT_EQ(bits.LowFreq, 0);
  navtex.ProcessBuffer(kLowerToneByte);
  EXPECT_EQ(navtex.hiscore, 1);
  EXPECT_EQ(navtex.loscore, 1);
  EXPECT_EQ(bits.HighFreq, 0);
  EXPECT_EQ(bits.LowFreq, 1);
}

TEST(NavtexPolarity, BytesAreIgnoredUntilTheTonesAreFound) {
  auto rig = MakeRig();
  rig->receiver.StartNavtex(false);
  for (int governer : {1, 9}) {
    rig->receiver.demodulator.governer = governer;
    rig->receiver.navtex.ProcessBuffer(kHigherToneByte);
    EXPECT_EQ(rig->receiver.navtex.hiscore, 0);
  }
}
