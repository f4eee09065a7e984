/*
 * Tests how the NAVTEX decoder finds 7-bit group boundaries in a bare bit stream and keeps them.
 * Bits go into a ring: statInd is where they arrive and bufInd how far they have been framed. The
 * search starts once 512 bits are pending, steps by 7 over valid groups and by 1 over invalid
 * ones, and locks on code 51 followed by 120. After that, later bursts must realign a slipped
 * frame or give up the lock. Most tests feed exactly one burst so that the indexes can be
 * predicted.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "TelexTestSupport.h"

namespace {
constexpr std::uint8_t kE = 53, kT = 23, kPhasing2 = 51, kPhasing1 = 120;

std::vector<std::uint8_t> Repeat(std::vector<std::uint8_t> pattern, int groups) {
  std::vector<std::uint8_t> codes;
  for (int i = 0; i < groups; ++i) codes.push_back(pattern[i % pattern.size()]);
  return codes;
}
}  // namespace

TEST(NavtexFrameSearch, NothingHappensBefore512BitsArePending) {
  BitFed f;
  // 73 groups are 511 bits, so the single bit fed next completes the burst.
  f.Feed(SitorBits(Repeat({kPhasing2, kPhasing1}, 73)));  // 511 bits
  EXPECT_EQ(f.navtex().bufInd, 0);
  EXPECT_FALSE(f.navtex().bSynch);
  f.Feed({0});
  EXPECT_TRUE(f.navtex().bSynch);
}

TEST(NavtexFrameSearch, LocksOnlyOnA51FollowedByA120) {
  struct Case {
    std::vector<std::uint8_t> pattern;
    bool locks;
  } cases[] = {
      {{kE, kPhasing1, kPhasing2}, false},  // 120 then 51 only
      {{kPhasing2, kE, kPhasing1}, false},  // 51 and 120 not adjacent
      {{kE, kE, kPhasing2, kPhasing1}, true},
  };
  for (const Case& c : cases) {
    BitFed f;
    std::vector<char> bits = SitorBits(Repeat(c.pattern, 74));
    // 74 groups give 518 bits; cutting them to 512 allows one search and leaves bufInd where that
    // search ended.
    bits.resize(512);
    f.Feed(bits);
    EXPECT_EQ(f.navtex().bSynch, c.locks);
    EXPECT_EQ(f.rig->status.Count("LOCKED    "), c.locks ? 1 : 0);
    if (c.locks) {
      EXPECT_EQ(f.navtex().bufInd, 4 * 7) << "the search stops right after the 120";
      EXPECT_EQ(f.rig->receiver.bits.shstat, 0);
    }
  }
}

TEST(NavtexFrameSearch, ValidGroupsAreReadWholeAndInvalidOnesSlideByOneBit) {
  BitFed valid;
  valid.Feed(SitorBits(Repeat({kE, kT}, 74)));
  // 73 whole groups use 511 of the 512 bits, and the one left over is too short for another group.
  EXPECT_EQ(valid.navtex().bufInd, 73 * 7);
  EXPECT_EQ(valid.navtex().SmallInd, 73);
  EXPECT_EQ(valid.navtex().SmallBuffer[0], kE);
  EXPECT_EQ(valid.navtex().SmallBuffer[72], kE);
  EXPECT_EQ(valid.navtex().errors, 0);

  BitFed invalid;
  invalid.Feed(std::vector<char>(512, 0));
  EXPECT_EQ(invalid.navtex().bufInd, 512 - 6) << "one bit per group, until fewer than 7 remain";
  EXPECT_EQ(invalid.navtex().errors, 512 - 6);
  EXPECT_EQ(invalid.navtex().good, 0);
}

TEST(NavtexFrameSearch, FindsThePhasingPairBehindAnyBitOffset) {
  for (int offset = 1; offset < 7; ++offset) {
    BitFed f;
    std::vector<char> bits(static_cast<std::size_t>(offset), 1);
    const std::vector<char> pairs = SitorBits(Repeat({kPhasing2, kPhasing1}, 80));
    bits.insert(bits.end(), pairs.begin(), pairs.end());
    bits.resize(512);
    f.Feed(bits);
    ASSERT_TRUE(f.navtex().bSynch) << offset;
    // The lock may come at a later pair than the first, so only the remainder is checked: with
    // offset 3, positions 17, 31 and 45 would all pass.
    EXPECT_EQ((f.navtex().bufInd - offset) % 14, 0) << "locked on a 120 that ends a pair";
  }
}

// After the lock, each burst checks the frame: slips of one or two bits are
// taken with up to 20 invalid groups out of 73, larger ones must be clean.
TEST(NavtexAlignment, FollowsASlippedFrame) {
  const std::string message =
      "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG 1234567890 TIMES. "
      "GALE WARNING SOUTHWEST 8 EXPECTED LATER. SEA STATE ROUGH OR VERY ROUGH. "
      "VISIBILITY MODERATE OR POOR IN RAIN.";
  // A slip of 7 leaves the group boundaries in place but moves the alternation of first copies and
  // repeats by one group.
  for (int slip = 1; slip <= 7; ++slip) {
    BitFed f;
    const FecSlots fec(SitorCodes(message), 37, 60);
    std::vector<char> bits = SitorBits(fec.slots);
    const int slipAt = 74 * 7;  // where the lock's burst ends
    bits.insert(bits.begin() + slipAt, static_cast<std::size_t>(slip), 1);
    f.Feed(bits);
    EXPECT_TRUE(f.navtex().bSynch) << slip;
    int pending = f.navtex().statInd - f.navtex().bufInd;
    // statInd may have wrapped around the ring while bufInd has not, which makes the plain
    // difference negative.
    if (pending < 0) pending += kBitRing;
    const int framed = static_cast<int>(bits.size()) - pending;
    // Framed bits must end on a group boundary counted from after the slip: with slip 3, at 521
    // plus a multiple of 7.
    EXPECT_EQ((framed - slipAt - slip) % 7, 0) << slip;
    EXPECT_EQ(f.rig->status.Count("SEEKING    "), 2) << "start and set-up only";
    const std::string tail = message.substr(message.size() - 120);
    // Only the last 120 characters are compared, since text near the slip may be lost or garbled
    // while the frame is being found again.
    EXPECT_NE(f.rig->text().find(tail), std::string::npos) << slip << ": " << f.rig->text();
  }
}

TEST(NavtexAlignment, GarbageAfterTheLockLosesItAndRestartsTheTones) {
  BitFed f;
  f.Feed(SitorBits(Repeat({kPhasing2, kPhasing1}, 74)));
  ASSERT_TRUE(f.navtex().bSynch);
  std::vector<char> garbage;
  // The pattern repeats every 15 bits with 1s at 0, 11 and 13. No seven bits in a row within it
  // hold more than three 1s, so no alignment yields a valid group.
  for (int i = 0; i < 600; ++i) garbage.push_back(static_cast<char>((i * 7 / 3) % 5 == 0));
  f.Feed(garbage);
  EXPECT_FALSE(f.navtex().bSynch);
  EXPECT_EQ(f.rig->status.field[1], "SEEKING    ");
  EXPECT_EQ(f.rig->receiver.demodulator.governer, 1);
  EXPECT_EQ(f.rig->receiver.demodulator.wkfreq, 0);
  for (unsigned char code : f.navtex().SmallBuffer) EXPECT_EQ(code, 0);
}

TEST(NavtexCheckFEC, CountsInvalidGroupsAmong73) {
  BitFed f;
  std::vector<std::uint8_t> codes = Repeat({kE}, 73);
  for (int i = 0; i < 73; i += 4) codes[static_cast<std::size_t>(i)] = 0;  // 19 damaged
  const std::vector<char> bits = SitorBits(codes);
  std::vector<unsigned char> ring(1024, 0);
  // Only 24 bits fit before the end of the ring, so the fourth group is split, three bits before
  // the wrap and four after it.
  for (std::size_t i = 0; i < bits.size(); ++i) ring[(1000 + i) % 1024] = bits[i];
  EXPECT_EQ(f.navtex().CheckFEC(1000, ring.data()), 19) << "positions wrap at 1024";
}
