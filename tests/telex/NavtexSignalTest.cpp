/*
 * Runs whole NAVTEX broadcasts through the receiver, from a generated signal with 20 dB of noise
 * to the printed text. Receive builds the broadcast, plays it with the requested clock error and
 * damaged copies, and returns the text for an exact comparison with kPrinted. It also checks that
 * the character window and the stored text agree.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SignalTestSupport.h"
#include "siggen/NavtexBroadcast.h"

namespace {
const std::string kMessage =
    "NITON NAVTEX. GALE WARNING 0600 UTC: SOUTHWEST 8, VEERING WEST 9 LATER.\n"
    "SEA STATE ROUGH (4-5 M). VISIBILITY POOR, 2 NM?";

struct Reception {
  const char* name;
  double clockPpm = 0;
  bool demodulatorClock = false;
  std::vector<int> corruptDx;
  std::vector<int> corruptRx;
};

std::string Receive(const Reception& r, StatusRecorder* status = nullptr) {
  siggen::NavtexParameters p;
  p.corruptDx = r.corruptDx;
  p.corruptRx = r.corruptRx;
  std::string error;
  auto broadcast = siggen::NavtexBroadcast::Create(p, kMessage, error);
  EXPECT_TRUE(broadcast) << error;
  if (!broadcast) return {};
  siggen::RenderOptions options;
  options.snrDb = 20;
  options.clockPpm = r.clockPpm;
  auto rig = MakeRig();
  rig->Quiet();
  rig->receiver.StartNavtex(r.demodulatorClock);
  Play(*rig, *broadcast, options);
  EXPECT_EQ(rig->chars.text, rig->text());
  if (status) *status = rig->status;
  return rig->text();
}

const std::string kPrinted = Printed("ZCZC EA01\n" + kMessage + "\nNNNN\n", '\n');
}  // namespace

TEST(NavtexReception, AMessageDecodesExactlyOnEitherClock) {
  const Reception cases[] = {
      {"true 44.1 kHz clock", 0, false, {}, {}},
      {"demodulator clock 0.69 % fast", 6900, true, {}, {}},
  };
  for (const Reception& r : cases) {
    StatusRecorder status;
    EXPECT_EQ(Receive(r, &status), kPrinted) << r.name;
    EXPECT_EQ(status.field[0], "Navtex Receiving.....");
    EXPECT_EQ(status.Count("LOCKED    "), 1) << r.name;
    EXPECT_EQ(status.field[1], "LOCKED    ") << r.name;
  }
}

// Shifts and line feeds are left alone: one that arrives only as a repeat
// prints its table byte and does not act.
TEST(NavtexReception, DamagedFirstCopiesAreRestoredFromTheirRepeats) {
  const std::vector<std::uint8_t> codes = SitorCodes("ZCZC EA01\n" + kMessage + "\nNNNN\n");
  auto isShift = [&](int i) { return codes[i] == 45 || codes[i] == 54; };
  auto isControl = [&](int i) { return isShift(i) || codes[i] == 27; };
  Reception dx{"DX damaged", 0, false, {}, {}};
  // Damaging at most every third code keeps the losses apart; ten damaged first copies in a row
  // would drop the lock.
  for (int i = 3; i < static_cast<int>(codes.size()); i += 3)
    if (!isControl(i)) dx.corruptDx.push_back(i);
  EXPECT_EQ(Receive(dx), kPrinted);

  // Both copies lost: "#" where the character would be.
  Reception both{"DX and RX damaged", 0, false, {}, {}};
  std::string expected = kPrinted;
  for (int i : {14, 60, 101}) {
    ASSERT_FALSE(isControl(i));
    both.corruptDx.push_back(i);
    both.corruptRx.push_back(i);
    int position = 0;
    // Shifts print nothing and other codes print one byte, so the position is the index less the
    // shifts before it: with three shifts among the first 14 codes, code 14 prints at 11.
    for (int k = 0; k < i; ++k) position += isShift(k) ? 0 : 1;
    expected[static_cast<std::size_t>(position)] = '#';
  }
  EXPECT_EQ(Receive(both), expected);
}
