// The enhanced telex decoder's rate: nothing prints before a credible
// estimate, the held audio is decoded from the message's first character
// once there is one, and a rate and shift given beforehand take effect.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "EnhancedTelexSupport.h"
#include "measure/TelexRuns.h"
#include "measure/TextScore.h"

namespace {
const std::string kMessage =
    "ZCZC 151200 UTC DEC. GALE WARNING FOR SEA AREAS SHANNON, ROCKALL AND MALIN.\n"
    "SOUTHWEST GALE 8 TO STORM 10, VEERING WEST 9 LATER. SEA VERY ROUGH (6-8 M).\n"
    "RAIN THEN SQUALLY SHOWERS, VISIBILITY MODERATE OR POOR. NNNN";
constexpr double kSampleRate = 22050;

std::vector<int> NoisyFiftyBaud(double snrDb, std::uint64_t seed) {
  siggen::RenderOptions options;
  options.snrDb = snrDb;
  options.seed = seed;
  return Samples({}, kMessage, options);
}

// The bit lengths the decoder had each time its text grew.
std::vector<double> BitLengthsWhilePrinting(Receiver& r, const std::vector<int>& samples) {
  std::vector<double> lengths;
  std::size_t printed = 0;
  for (int s : samples) {
    r.decoder->ProcessSample(s);
    if (r.text.tlxbuffer.size() == printed) continue;
    printed = r.text.tlxbuffer.size();
    lengths.push_back(r.decoder->BitLength());
  }
  r.decoder->Flush();
  return lengths;
}
}  // namespace

// At -6 dB a first estimate of two thirds of the bit used to hold long
// enough to print a third of the message as garbage, for good.
TEST(EnhancedTelexRate, AtMinus6DbNothingPrintsUnderAWrongRate) {
  for (std::uint64_t seed = 1; seed <= 8; ++seed) {
    Receiver r;
    const std::vector<double> lengths = BitLengthsWhilePrinting(r, NoisyFiftyBaud(-6, seed));
    ASSERT_FALSE(lengths.empty()) << "seed " << seed;
    for (double length : lengths) EXPECT_NEAR(length, 441, 441 * 0.02) << "seed " << seed;
  }
}

// "ZCZC 151200 " is there from the start, give or take a character the
// noise turned over, however long the search for the rate took.
TEST(EnhancedTelexRate, InDeepNoiseTheMessagePrintsFromItsFirstCharacter) {
  const std::string sent = measure::TelexPrinted(kMessage);
  const std::size_t opening = 12;
  struct Case {
    double snrDb;
    std::uint64_t seed;
  } cases[] = {{-6, 1}, {-6, 3}, {-6, 4}, {-6, 5}, {-6, 7},
               {-6, 8}, {-7, 1}, {-7, 5}, {-7, 6}, {-7, 8}};
  for (const Case& c : cases) {
    const std::string text = Receiver().Decode(NoisyFiftyBaud(c.snrDb, c.seed));
    const std::string name = std::to_string(c.snrDb) + " dB seed " + std::to_string(c.seed);
    EXPECT_LE(measure::EditDistance(sent.substr(0, opening), text.substr(0, opening)), 1u)
        << name << ": " << text;
    EXPECT_LE(measure::CharacterErrorRate(sent, text), 0.05) << name << ": " << text;
  }
}

// Given the rate, the decoder needs no search: the first characters print
// within a second and a half of the message's start, where the search
// alone takes over three seconds; a shift given narrows the tone search.
TEST(EnhancedTelexRate, AKnownRateAndShiftDecodeFromTheStartAtOnce) {
  struct Case {
    double baud, shiftHz;  // sent
    TelexRateAndShift known;
    const char* status;
  } cases[] = {
      {75, 170, {75, 0}, "75.0 Baud"},      {45.45, 850, {45.45, 850}, "45.5 Baud"},
      {100, 450, {100, 450}, "100.0 Baud"}, {50, 170, {50, 170}, "50.0 Baud"},
      {50, 450, {50, 0}, "50.0 Baud"},
  };
  const std::string sent = measure::TelexPrinted(kMessage);
  for (const Case& c : cases) {
    siggen::TelexParameters p;
    p.baud = c.baud;
    p.shiftHz = c.shiftHz;
    siggen::RenderOptions options;
    options.snrDb = 10;
    Receiver r;
    r.decoder->Reset(c.known);
    const std::vector<int> samples = Samples(p, kMessage, options);
    std::size_t firstPrinted = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
      r.decoder->ProcessSample(samples[i]);
      if (firstPrinted == 0 && !r.text.tlxbuffer.empty()) firstPrinted = i;
    }
    r.decoder->Flush();
    const std::string name = std::to_string(c.baud) + " baud " + std::to_string(c.shiftHz) + " Hz";
    EXPECT_EQ(r.text.tlxbuffer, sent) << name;
    EXPECT_EQ(r.sinks.status[1], c.status) << name;
    EXPECT_GT(firstPrinted, 0u) << name;
    EXPECT_LT(static_cast<double>(firstPrinted) / kSampleRate, p.idleBeforeSeconds + 1.5) << name;
  }
}

// Two stations side by side: the one whose shift is given is decoded.
TEST(EnhancedTelexRate, AKnownShiftPicksItsStationOutOfTwo) {
  siggen::TelexParameters narrow, wide;
  narrow.centreHz = 2300;
  wide.shiftHz = 450;
  wide.centreHz = 1500;
  const std::string narrowText = "NARROW SHIFT STATION 170 HZ GALE WARNING SW 8";
  const std::string wideText = "WIDE SHIFT STATION 450 HZ FOG BANKS VIS 2 NM";
  siggen::RenderOptions options;
  options.snrDb = 15;
  const std::vector<int> a = Samples(narrow, narrowText, options);
  options.seed = 2;
  const std::vector<int> b = Samples(wide, wideText, options);
  std::vector<int> both(std::max(a.size(), b.size()), 0);
  for (std::size_t i = 0; i < both.size(); ++i)
    both[i] = ((i < a.size() ? a[i] : 0) + (i < b.size() ? b[i] : 0)) / 2;
  struct Case {
    double shiftHz;
    std::string expected;
  } cases[] = {{170, measure::TelexPrinted(narrowText)}, {450, measure::TelexPrinted(wideText)}};
  for (const Case& c : cases) {
    Receiver r;
    r.decoder->Reset({0, c.shiftHz});
    EXPECT_EQ(r.Decode(both), c.expected) << c.shiftHz;
    EXPECT_NEAR(r.decoder->MarkHz() - r.decoder->SpaceHz(), c.shiftHz, 15) << c.shiftHz;
  }
}

// A rate given wrongly frames characters that are not there: their stop
// elements and rhythm say so, and next to nothing prints. (A rate a little
// over twice the true one, 100 for 45.45 baud, frames a rhythm now and then
// and lets a few short bursts through.)
TEST(EnhancedTelexRate, AWrongKnownRatePrintsNextToNothing) {
  struct Case {
    double sentBaud, givenBaud;
  } cases[] = {{50, 75}, {50, 100}, {100, 50}, {75, 50}, {45.45, 75}};
  for (const Case& c : cases) {
    siggen::TelexParameters p;
    p.baud = c.sentBaud;
    siggen::RenderOptions options;
    options.snrDb = 10;
    Receiver r;
    r.decoder->Reset({c.givenBaud, 0});
    const std::string text = r.Decode(Samples(p, kMessage, options));
    EXPECT_LT(text.size(), kMessage.size() / 10)
        << c.sentBaud << " as " << c.givenBaud << ": " << text;
  }
}

TEST(EnhancedTelexRate, KnownValuesOutOfRangeAreBroughtIntoIt) {
  struct Case {
    TelexRateAndShift known;
    double bitLength;
  } cases[] = {{{10, 0}, kSampleRate / 45}, {{500, 0}, kSampleRate / 100}, {{-5, 0}, 0}};
  for (const Case& c : cases) {
    Receiver r;
    r.decoder->Reset(c.known);
    EXPECT_EQ(r.decoder->RateFound(), c.bitLength > 0) << c.known.baud;
    if (c.bitLength > 0) {
      EXPECT_NEAR(r.decoder->BitLength(), c.bitLength, 0.01) << c.known.baud;
    }
  }
}

// A recording that ends soon after a short message: the end of input
// decodes what is held, at the rate given or at the search's best estimate.
TEST(EnhancedTelexRate, TheEndOfInputPrintsAShortMessageHeld) {
  const std::string message = "GALE SW 8";
  siggen::TelexParameters p;
  p.idleBeforeSeconds = 0.3;
  p.idleAfterSeconds = 0.3;
  siggen::RenderOptions options;
  options.snrDb = 10;
  const std::vector<int> samples = Samples(p, message, options);
  for (const TelexRateAndShift& known : {TelexRateAndShift{}, TelexRateAndShift{50, 170}}) {
    Receiver r;
    r.decoder->Reset(known);
    EXPECT_EQ(r.Decode(samples), measure::TelexPrinted(message)) << known.baud;
  }
}
