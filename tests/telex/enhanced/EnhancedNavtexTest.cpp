#include <gtest/gtest.h>

#include "EnhancedNavtexSupport.h"
#include "measure/TextScore.h"

namespace {
struct CleanCase {
  const char* name;
  std::optional<double> snrDb;
  double offsetHz = 0;
  double clockPpm = 0;
  double bitLength = 220.5;
  bool invert = false;
};

std::vector<int> Capture(const siggen::NavtexBroadcast& broadcast, std::optional<double> snrDb,
                         double offsetHz = 0, double clockPpm = 0, std::uint64_t seed = 1) {
  siggen::RenderOptions options;
  options.snrDb = snrDb;
  options.offsetHz = offsetHz;
  options.clockPpm = clockPpm;
  options.seed = seed;
  return measure::CaptureSamples(broadcast, options);
}
}  // namespace

// The whole message from its first character, locked once, on any tuning
// within 100 Hz, either clock and either polarity.
TEST(EnhancedNavtexReception, ACleanBroadcastDecodesExactly) {
  const CleanCase cases[] = {
      {"no noise", std::nullopt},
      {"20 dB", 20.0},
      {"100 Hz high, clock 1000 ppm fast", 20.0, 100, 1000},
      {"100 Hz low, clock 1000 ppm slow", 20.0, -100, -1000},
      {"demodulator clock 0.69 % fast", 20.0, 0, 6900, 222.0},
      {"tones inverted", 20.0, 0, 0, 220.5, true},
  };
  for (const CleanCase& c : cases) {
    siggen::NavtexParameters p;
    p.invert = c.invert;
    const EnhancedRun run =
        DecodeEnhanced(Capture(MakeBroadcast(p), c.snrDb, c.offsetHz, c.clockPpm), c.bitLength);
    EXPECT_EQ(run.text, PrintedMessage()) << c.name;
    EXPECT_EQ(run.status.Count("LOCKED    "), 1) << c.name;
    EXPECT_EQ(run.status.Count("SEEKING    "), 1) << c.name;
    EXPECT_EQ(run.status.field[1], "LOCKED    ") << c.name;
  }
}

// At -4.5 dB the standard chain's text is damaged; the enhanced one's is
// not.
TEST(EnhancedNavtexReception, ANoisyRecordingDecodesWhereTheStandardChainFails) {
  const std::vector<int> samples = Capture(MakeBroadcast(), -4.5);
  EXPECT_EQ(DecodeEnhanced(samples).text, PrintedMessage());
  const std::string standard = measure::DecodeStandardNavtex(samples);
  EXPECT_GT(measure::CharacterErrorRate(PrintedMessage(), standard), 0.05) << standard;
}

// Copies wiped out by bursts (sent as a strong invalid group) are restored
// from the other copy; where both copies are lost a "#" stands in for the
// character, as the standard decoder prints it.
TEST(EnhancedNavtexReception, EachCharacterIsDecidedFromBothCopies) {
  const std::vector<std::uint8_t> codes = SitorCodes("ZCZC EA01\n" + kEnhancedMessage + "\nNNNN\n");
  siggen::NavtexParameters oneCopy;
  for (int i = 3, n = 0; n < 25; i += 4, ++n) (n % 2 ? oneCopy.corruptDx : oneCopy.corruptRx).push_back(i);
  EXPECT_EQ(DecodeEnhanced(Capture(MakeBroadcast(oneCopy), 3.0)).text, PrintedMessage());

  siggen::NavtexParameters bothCopies;
  std::string expected = PrintedMessage();
  for (int i : {14, 60, 101}) {
    bothCopies.corruptDx.push_back(i);
    bothCopies.corruptRx.push_back(i);
    int position = 0;  // shifts print nothing, line ends two characters
    for (int k = 0; k < i; ++k)
      position += codes[k] == 45 || codes[k] == 54 ? 0 : 1;
    expected[static_cast<std::size_t>(position)] = '#';
  }
  EXPECT_EQ(DecodeEnhanced(Capture(MakeBroadcast(bothCopies), 20.0)).text, expected);
}

// A fade of the signal into the noise costs the characters it covers and
// nothing after it: the lock comes back on the same framing.
TEST(EnhancedNavtexReception, TheMessageGoesOnAfterAFade) {
  const siggen::NavtexBroadcast broadcast = MakeBroadcast();
  const double fadeStart = broadcast.DxSlotOf(40) * broadcast.SlotSeconds();
  const double fadeEnd = fadeStart + 4.0;
  const EnhancedRun run = DecodeEnhanced(FadedCapture(broadcast, 3.0, 7, [&](double t) {
    return t >= fadeStart && t < fadeEnd ? 0.0 : 1.0;
  }));
  const std::string expected = PrintedMessage();
  // 4 s hold about 29 DX/RX pairs; with the RX copies of the characters
  // before the fade, about 31 characters are touched.
  EXPECT_LE(measure::EditDistance(expected, run.text), 33u) << run.text;
  const std::string tail = expected.substr(75);
  ASSERT_GE(run.text.size(), tail.size());
  EXPECT_EQ(run.text.substr(run.text.size() - tail.size()), tail) << run.text;
  EXPECT_EQ(run.text.substr(0, 10), expected.substr(0, 10));
}

// Noise before and after the broadcast adds nothing to its text.
TEST(EnhancedNavtexReception, NoiseAroundABroadcastPrintsNothing) {
  const EnhancedRun run =
      DecodeEnhanced(FadedCapture(MakeBroadcast(), 0.0, 3, [](double) { return 1.0; }, 60.0));
  EXPECT_EQ(run.text, PrintedMessage());
  EXPECT_EQ(run.status.field[1], "SEEKING    ");
}
