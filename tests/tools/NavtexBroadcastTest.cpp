// NAVTEX as the SITOR collective B standard lays it out: the 7-unit
// constant-ratio code, phasing pairs, the DX/RX time diversity and the
// corruption options, checked on the slot sequence and on the audio.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <set>

#include "SignalProbe.h"
#include "siggen/Ita2.h"
#include "siggen/NavtexBroadcast.h"
#include "siggen/Renderer.h"
#include "siggen/SitorCode.h"

namespace {

constexpr double kRate = 44100.0;

// 7-unit combinations in the order sent, B = 1, as printed in ITU-R M.476.
constexpr std::uint8_t kAlpha = 0b1111000;  // BBBBYYY, phasing signal 1
constexpr std::uint8_t kRq = 0b0110011;     // YBBYYBB, phasing signal 2
constexpr std::uint8_t kBeta = 0b1100110;   // BBYYBBY

siggen::NavtexParameters ShortParameters() {
  siggen::NavtexParameters p;
  p.phasingSeconds = 2.0;
  p.tailSeconds = 1.0;
  return p;
}

siggen::NavtexBroadcast Make(const siggen::NavtexParameters& p, const std::string& message) {
  std::string error;
  auto broadcast = siggen::NavtexBroadcast::Create(p, message, error);
  EXPECT_TRUE(broadcast) << error;
  return std::move(*broadcast);
}

// The reference receiver: decide each 10 ms unit in its middle from the
// discriminator and group the units by seven from the first slot.
std::vector<std::uint8_t> ReceiveSlots(const std::vector<std::int16_t>& audio, int slots,
                                       bool bHigh) {
  const auto frequency = probe::Discriminate(audio, kRate, 2000.0);
  std::vector<std::uint8_t> received;
  for (int slot = 0; slot < slots; ++slot) {
    std::uint8_t code = 0;
    for (int unit = 0; unit < 7; ++unit) {
      const double middle = (slot * 7 + unit + 0.5) * 0.01;
      const long n = probe::SampleAt(middle, kRate) + probe::kDiscriminatorDelay;
      const bool high = frequency[static_cast<std::size_t>(n)] > 2000.0;
      code = static_cast<std::uint8_t>((code << 1) | (high == bHigh));
    }
    received.push_back(code);
  }
  return received;
}

TEST(SitorCodeTest, EveryCombinationHasFourBInSevenAndAllAreDistinct) {
  std::set<std::uint8_t> codes = {siggen::sitor::kAlpha, siggen::sitor::kBeta, siggen::sitor::kRq};
  for (std::uint8_t ita2 = 0; ita2 < 32; ++ita2) {
    const std::uint8_t code = siggen::sitor::FromIta2(ita2);
    EXPECT_EQ(std::popcount(code), 4) << "ITA2 " << int(ita2);
    EXPECT_LT(code, 128);
    codes.insert(code);
  }
  // 32 combinations and three service signals use all 35 valid groups.
  EXPECT_EQ(codes.size(), 35u);
  for (std::uint8_t code : codes) EXPECT_TRUE(siggen::sitor::IsValid(code));
  EXPECT_FALSE(siggen::sitor::IsValid(siggen::sitor::kInvalid));
}

TEST(SitorCodeTest, ServiceSignalsAndSampleLettersMatchTheRecommendation) {
  EXPECT_EQ(siggen::sitor::kAlpha, kAlpha);
  EXPECT_EQ(siggen::sitor::kRq, kRq);
  EXPECT_EQ(siggen::sitor::kBeta, kBeta);
  EXPECT_EQ(siggen::sitor::kPhasing1, kAlpha);
  EXPECT_EQ(siggen::sitor::kPhasing2, kRq);
  EXPECT_EQ(siggen::sitor::FromIta2(0b11000), 0b1110001);                        // A: BBBYYYB
  EXPECT_EQ(siggen::sitor::FromIta2(0b10011), 0b0100111);                        // B: YBYYBBB
  EXPECT_EQ(siggen::sitor::FromIta2(0b00001), 0b0010111);                        // T: YYBYBBB
  EXPECT_EQ(siggen::sitor::FromIta2(siggen::ita2::kCarriageReturn), 0b0001111);  // YYYBBBB
  EXPECT_EQ(siggen::sitor::FromIta2(siggen::ita2::kLineFeed), 0b0011011);        // YYBBYBB
  EXPECT_EQ(siggen::sitor::FromIta2(siggen::ita2::kLettersShift), 0b0101101);    // YBYBBYB
  EXPECT_EQ(siggen::sitor::FromIta2(siggen::ita2::kFiguresShift), 0b0110110);    // YBBYBBY
  EXPECT_EQ(siggen::sitor::FromIta2(siggen::ita2::kSpace), 0b0011101);           // YYBBBYB
}

TEST(NavtexBroadcastTest, OpensWithPhasingSignal2InDxAndPhasingSignal1InRx) {
  const auto navtex = Make(ShortParameters(), "TEST");
  // 2 s of 140 ms pairs, rounded up.
  ASSERT_EQ(navtex.PhasingPairs(), 15);
  const auto& slots = navtex.Slots();
  for (int pair = 0; pair < navtex.PhasingPairs(); ++pair) {
    EXPECT_EQ(slots[static_cast<size_t>(2 * pair)], kRq) << "pair " << pair;
    EXPECT_EQ(slots[static_cast<size_t>(2 * pair + 1)], kAlpha) << "pair " << pair;
  }
  // RX keeps phasing signal 1 until the first repetition arrives.
  EXPECT_EQ(slots[static_cast<size_t>(navtex.DxSlotOf(0) + 1)], kAlpha);
  EXPECT_EQ(slots[static_cast<size_t>(navtex.DxSlotOf(0) + 3)], kAlpha);
}

TEST(NavtexBroadcastTest, EveryCharacterIsRepeatedInRxFiveSlotsAfterItsDx) {
  const auto navtex = Make(ShortParameters(), "GALE WARNING 12");
  const auto& codes = navtex.MessageCodes();
  const auto& slots = navtex.Slots();
  for (int i = 0; i < static_cast<int>(codes.size()); ++i) {
    const auto dx = static_cast<std::size_t>(navtex.DxSlotOf(i));
    EXPECT_EQ(dx % 2, 0u);
    EXPECT_EQ(slots[dx], codes[static_cast<size_t>(i)]) << "DX " << i;
    EXPECT_EQ(slots[dx + 5], codes[static_cast<size_t>(i)]) << "RX " << i;
  }
  // End of emission: three idle alphas in DX after the last character, then
  // phasing pairs again.
  const auto end = static_cast<std::size_t>(navtex.DxSlotOf(static_cast<int>(codes.size())));
  for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(slots[end + 2 * k], kAlpha);
  EXPECT_EQ(slots[end + 6], kRq);
  EXPECT_EQ(slots.back(), kAlpha);
}

TEST(NavtexBroadcastTest, MessageIsFramedByHeaderAndTrailer) {
  const auto navtex = Make(ShortParameters(), "E");
  using siggen::sitor::FromIta2;
  const std::uint8_t ltrs = 0b0101101, figs = 0b0110110, space = 0b0011101, cr = 0b0001111,
                     lf = 0b0011011;
  const std::uint8_t z = 0b1100011, c = 0b1011100, e = 0b0110101, a = 0b1110001, p = 0b1011010,
                     q = 0b0111010, n = 0b1001101;
  // ZCZC EA01 / E / NNNN, each line ended by CR LF.
  const std::vector<std::uint8_t> expected = {ltrs, z,    c, z,  c,  space, e, a, figs, p,  q, cr,
                                              lf,   ltrs, e, cr, lf, n,     n, n, n,    cr, lf};
  EXPECT_EQ(navtex.MessageCodes(), expected);
}

TEST(NavtexBroadcastTest, AudioCarriesValidGroupsInTheSlotOrder) {
  const auto navtex = Make(ShortParameters(), "NAVTEX 518");
  const auto audio = siggen::RenderToVector(navtex, siggen::RenderOptions{});
  ASSERT_NEAR(static_cast<double>(audio.size()) / kRate,
              static_cast<double>(navtex.Slots().size()) * 0.07, 1e-4);
  const auto received = ReceiveSlots(audio, static_cast<int>(navtex.Slots().size()), true);
  EXPECT_EQ(received, navtex.Slots());
  for (std::uint8_t code : received) EXPECT_EQ(std::popcount(code), 4);
}

TEST(NavtexBroadcastTest, InvertPutsTheBUnitsOnTheLowerTone) {
  siggen::NavtexParameters p = ShortParameters();
  EXPECT_DOUBLE_EQ(Make(p, "E").Keying().Tones().markHz, 2085.0);
  p.invert = true;
  const auto navtex = Make(p, "E");
  EXPECT_DOUBLE_EQ(navtex.Keying().Tones().markHz, 1915.0);
  const auto audio = siggen::RenderToVector(navtex, siggen::RenderOptions{});
  EXPECT_EQ(ReceiveSlots(audio, static_cast<int>(navtex.Slots().size()), false), navtex.Slots());
}

TEST(NavtexBroadcastTest, CorruptionDestroysOnlyTheChosenCopy) {
  siggen::NavtexParameters p = ShortParameters();
  p.corruptDx = {3, 7};
  p.corruptRx = {4};
  const auto navtex = Make(p, "SECURITE");
  const auto& slots = navtex.Slots();
  auto at = [&](int slot) { return slots[static_cast<size_t>(slot)]; };
  for (int i : {3, 7}) {
    EXPECT_FALSE(siggen::sitor::IsValid(at(navtex.DxSlotOf(i))));
    EXPECT_EQ(at(navtex.DxSlotOf(i) + 5), navtex.MessageCodes()[static_cast<size_t>(i)]);
  }
  EXPECT_EQ(at(navtex.DxSlotOf(4)), navtex.MessageCodes()[4]);
  EXPECT_FALSE(siggen::sitor::IsValid(at(navtex.DxSlotOf(4) + 5)));
  const long invalid = std::count_if(slots.begin(), slots.end(),
                                     [](std::uint8_t c) { return !siggen::sitor::IsValid(c); });
  EXPECT_EQ(invalid, 3);
  // The damage is on the air too.
  const auto audio = siggen::RenderToVector(navtex, siggen::RenderOptions{});
  EXPECT_EQ(ReceiveSlots(audio, static_cast<int>(slots.size()), true), slots);
}

TEST(NavtexBroadcastTest, CorruptingACharacterOutsideTheMessageIsRefused) {
  siggen::NavtexParameters p = ShortParameters();
  std::string error;
  const int length = static_cast<int>(Make(p, "E").MessageCodes().size());
  p.corruptRx = {length};
  EXPECT_FALSE(siggen::NavtexBroadcast::Create(p, "E", error));
  EXPECT_NE(error.find(std::to_string(length)), std::string::npos) << error;
}

TEST(NavtexBroadcastTest, EmptyHeaderAndTrailerLeaveTheBareMessage) {
  siggen::NavtexParameters p = ShortParameters();
  p.header.clear();
  p.trailer.clear();
  const auto navtex = Make(p, "E");
  EXPECT_EQ(navtex.MessageCodes(),
            (std::vector<std::uint8_t>{0b0101101, 0b0110101, 0b0001111, 0b0011011}));
}

TEST(NavtexBroadcastTest, InterleaveOfAnEmptyMessageIsPhasingAndEndOfEmission) {
  const auto slots = siggen::InterleaveFec({}, 2, 1);
  const std::vector<std::uint8_t> expected = {kRq,    kAlpha, kRq,    kAlpha, kAlpha, kAlpha,
                                              kAlpha, kAlpha, kAlpha, kAlpha, kRq,    kAlpha};
  EXPECT_EQ(slots, expected);
}

}  // namespace
