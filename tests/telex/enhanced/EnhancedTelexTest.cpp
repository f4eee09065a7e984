#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EnhancedTelexSupport.h"
#include "measure/TelexRuns.h"
#include "measure/TextScore.h"

namespace {
const std::string kMessage =
    "ZCZC 1205 UTC: GALE WARNING SW 8 TO 9, VIS 2 NM.\nSHIPS REPORT (REPEAT) 73'S! NNNN";
}  // namespace

TEST(EnhancedTelex, CleanBroadcastsDecodeExactlyFromTheFirstCharacter) {
  struct Case {
    double baud, shiftHz;
    bool markLow;         // transmitter's mark on the lower tone, "Invert" unchecked
    bool unshiftOnSpace;  // at both ends
    const char* status;
  } cases[] = {
      {45.45, 170, false, false, "45.5 Baud"}, {50, 170, false, false, "50.0 Baud"},
      {50, 425, false, false, "50.0 Baud"},    {50, 850, false, false, "50.0 Baud"},
      {75, 170, false, false, "75.0 Baud"},    {100, 170, false, false, "100.0 Baud"},
      {100, 850, false, false, "100.0 Baud"},  {62, 340, false, false, "62.0 Baud"},
      {50, 450, true, false, "50.0 Baud"},     {50, 170, false, true, "50.0 Baud"},
  };
  for (const Case& c : cases) {
    siggen::TelexParameters p;
    p.baud = c.baud;
    p.shiftHz = c.shiftHz;
    p.invert = c.markLow;
    p.unshiftOnSpace = c.unshiftOnSpace;
    siggen::RenderOptions options;
    options.snrDb = 20;
    Receiver r;
    if (c.markLow) r.decoder->OnInvert();
    if (c.unshiftOnSpace) r.decoder->OnUnshiftOnSpace();
    const std::string name = std::to_string(c.baud) + " baud " + std::to_string(c.shiftHz) + " Hz";
    EXPECT_EQ(r.Decode(Samples(p, kMessage, options)), measure::TelexPrinted(kMessage)) << name;
    EXPECT_EQ(r.sinks.chars, r.text.tlxbuffer) << name;
    EXPECT_EQ(r.sinks.status[1], c.status) << name << " " << r.decoder->MarkHz() << " " << r.decoder->SpaceHz();
  }
}

// The figures shift that opens a message is its first character, and the
// idle mark after a message ending in figures, nor the transmitter falling
// silent after it, is no character at all.
TEST(EnhancedTelex, PrintsFromTheFirstCharacterAndInventsNothingAfterTheLast) {
  const char* messages[] = {
      "1205 UTC GALE WARNING SW 8 TO 9 VIS 2 NM",
      "ZCZC 1205 UTC: GALE WARNING SW 8 TO 9, VIS 2 NM. SHIPS REPORT (REPEAT) 73'S! NNNN "
      "GALE WARNING SOUTHWEST 8 TO 9, VEERING WEST LATER.",
  };
  for (const char* message : messages) {
    for (double snr : {0.0, 10.0}) {
      for (std::uint64_t seed : {1u, 2u, 3u}) {
        siggen::RenderOptions options;
        options.snrDb = snr;
        options.seed = seed;
        std::vector<int> samples = Samples({}, message, options);
        samples.resize(samples.size() + 22050, 0);
        Receiver r;
        EXPECT_EQ(r.Decode(samples), measure::TelexPrinted(message))
            << snr << " dB, seed " << seed;
      }
    }
  }
}

TEST(EnhancedTelex, FollowsAMistuningOf100HzEitherWay) {
  for (double offset : {-100.0, 100.0}) {
    siggen::RenderOptions options;
    options.snrDb = 6;
    options.offsetHz = offset;
    Receiver r;
    EXPECT_EQ(r.Decode(Samples({}, kMessage, options)), measure::TelexPrinted(kMessage)) << offset;
    EXPECT_NEAR(r.decoder->MarkHz(), 2085 + offset, 15) << offset;
    EXPECT_NEAR(r.decoder->SpaceHz(), 1915 + offset, 15) << offset;
  }
}

// At -6 dB the standard chain's text is mostly garbage even after it has
// settled, while the enhanced one's is nearly all right from its first
// character.
TEST(EnhancedTelex, ANoisyRecordingDecodesWhereTheStandardChainFails) {
  std::string message;
  for (int i = 0; i < 4; ++i) message += kMessage + "\n";
  siggen::RenderOptions options;
  options.snrDb = -6;
  options.seed = 7;
  std::string error;
  auto broadcast = siggen::TelexBroadcast::Create({}, message, error);
  ASSERT_TRUE(broadcast) << error;
  const std::vector<int> samples = measure::CaptureSamples(*broadcast, options);
  const std::string sent = measure::TelexPrinted(message);
  const std::string enhanced = measure::DecodeEnhancedTelex(samples);
  EXPECT_LE(measure::CharacterErrorRate(sent, enhanced), 0.1) << enhanced;
  const std::string settled = sent.substr(sent.size() / 3);
  const std::string standard = measure::DecodeStandardTelex(samples);
  EXPECT_GE(static_cast<double>(measure::EditDistanceAfterStart(settled, standard)),
            0.5 * static_cast<double>(settled.size()))
      << standard;
}

// At -7 dB single zero crossings are a poor clock and many characters are
// doubtful: the start fitted from whole characters with a flywheel, and a
// message that keeps printing through doubtful stretches, keep most of it.
TEST(EnhancedTelex, MostOfAMessageSurvivesMinus7Db) {
  std::string message;
  for (int i = 0; i < 4; ++i) message += kMessage + "\n";
  std::string error;
  auto broadcast = siggen::TelexBroadcast::Create({}, message, error);
  ASSERT_TRUE(broadcast) << error;
  const std::string sent = measure::TelexPrinted(message);
  double total = 0;
  const int seeds = 4;
  for (int seed = 1; seed <= seeds; ++seed) {
    siggen::RenderOptions options;
    options.snrDb = -7;
    options.seed = static_cast<std::uint64_t>(seed);
    const std::string text = measure::DecodeEnhancedTelex(measure::CaptureSamples(*broadcast, options));
    const double rate = measure::CharacterErrorRate(sent, text);
    EXPECT_LE(rate, 0.3) << "seed " << seed << ": " << text;
    total += rate;
  }
  EXPECT_LE(total / seeds, 0.15);
}

// On the CCIR moderate and poor channels the two tones fade apart from
// each other within a second: a threshold that took a dozen characters to
// follow them turned a strong signal's bits over, and a lost shift turned
// whole words.
TEST(EnhancedTelex, AStrongFadedSignalKeepsItsThresholdBetweenTheTones) {
  std::string message;
  for (int i = 0; i < 4; ++i) message += kMessage + "\n";
  const std::string sent = measure::TelexPrinted(message);
  for (siggen::HfChannel channel : {siggen::HfChannel::Moderate, siggen::HfChannel::Poor}) {
    double total = 0;
    const int seeds = 3;
    for (int seed = 1; seed <= seeds; ++seed) {
      siggen::RenderOptions options;
      options.snrDb = 10;
      options.channel = channel;
      options.seed = options.channelSeed = static_cast<std::uint64_t>(seed);
      const std::string text = Receiver().Decode(Samples({}, message, options));
      const double rate = measure::CharacterErrorRate(sent, text);
      EXPECT_LE(rate, 0.03) << siggen::ProfileOf(channel).name << " seed " << seed << ": " << text;
      total += rate;
    }
    EXPECT_LE(total / seeds, 0.015) << siggen::ProfileOf(channel).name;
  }
}

TEST(EnhancedTelex, NoiseSilenceAndASingleToneInventNoText) {
  siggen::RenderOptions noise;
  noise.snrDb = -60;  // the tones far below the noise: pure noise, 10 minutes
  siggen::TelexParameters quiet;
  quiet.idleBeforeSeconds = 600;
  Receiver noisy;
  EXPECT_LT(noisy.Decode(Samples(quiet, "", noise)).size(), 10u) << noisy.text.tlxbuffer;

  Receiver silent;
  EXPECT_EQ(silent.Decode(std::vector<int>(22050 * 60, 0)), "");
  EXPECT_EQ(silent.sinks.status[1], "SEEKING    ");

  siggen::TelexParameters tone;
  tone.idleBeforeSeconds = 60;
  siggen::RenderOptions clean;
  clean.snrDb = 10;
  Receiver single;
  EXPECT_EQ(single.Decode(Samples(tone, "", clean)), "");
}

TEST(EnhancedTelex, ATruncatedRecordingPrintsOnlyWhatWasSent) {
  siggen::RenderOptions options;
  options.snrDb = 10;
  std::vector<int> samples = Samples({}, kMessage, options);
  samples.resize(samples.size() * 2 / 3);
  Receiver r;
  const std::string text = r.Decode(samples);
  const std::string sent = measure::TelexPrinted(kMessage);
  ASSERT_GT(text.size(), 20u);
  ASSERT_LT(text.size(), sent.size());
  EXPECT_EQ(text.substr(0, text.size() - 1), sent.substr(0, text.size() - 1));
}

TEST(EnhancedTelex, ResetStartsWithInvertCheckedAndTheToolbarOptionsToggle) {
  Receiver r;
  EXPECT_TRUE(r.decoder->invert());
  r.decoder->OnInvert();
  EXPECT_FALSE(r.decoder->invert());
  EXPECT_FALSE(r.decoder->unshiftOnSpace());
  r.decoder->OnUnshiftOnSpace();
  EXPECT_TRUE(r.decoder->unshiftOnSpace());
  r.decoder->Reset();
  EXPECT_TRUE(r.decoder->invert());
  EXPECT_EQ(r.sinks.status[1], "SEEKING    ");
}
