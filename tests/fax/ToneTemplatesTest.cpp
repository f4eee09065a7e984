// The tone templates and their correlation with a stored line.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "FaxTestSupport.h"
#include "fax/ToneTemplates.h"

namespace {

TEST(ToneTemplates, At2560PixelsASecondTheyAreTheClassicOnes) {
  tones::ToneSet set;
  set.Make(2560);
  for (int k = 0; k < 80; ++k) {
    EXPECT_EQ(set.start576[k], std::cos(2 * std::numbers::pi * ((15.0 * k - 17) / 128))) << k;
    EXPECT_EQ(set.stop[k], std::cos(2 * std::numbers::pi * ((45.0 * k - 19) / 256))) << k;
  }
}

TEST(ToneTemplates, PixelRateOfEachSpeed) {
  EXPECT_EQ(tones::PixelRate("60"), 1280);
  EXPECT_EQ(tones::PixelRate("90"), 1920);
  EXPECT_EQ(tones::PixelRate("120"), 2560);
  EXPECT_EQ(tones::PixelRate("240"), 2560);
}

TEST(ToneTemplates, SlowerSpeedsKeepTheToneFrequency) {
  tones::ToneSet set;
  set.Make(1280);
  // 300 Hz at 1280 pixels a second: a period of 4.2667 pixels.
  for (int k = 0; k < 80; ++k)
    EXPECT_NEAR(set.start576[k], std::cos(2 * std::numbers::pi * (300.0 * k / 1280 - 17.0 / 128)),
                1e-12);
}

// Brightness values of a line as the decoder stores them.
std::vector<unsigned int> StoredLine(const Pixels& pixels) {
  std::vector<unsigned int> line(2561, 0);
  for (std::size_t k = 0; k < pixels.size() && k < line.size(); ++k) line[k] = 255u - pixels[k];
  return line;
}

TEST(ToneTemplates, The675HzTemplateNeverFiresOnThe300HzTone) {
  tones::ToneSet set;
  set.Make(2560);
  for (int step = 0; step < 32; ++step) {
    const double phase = 2 * std::numbers::pi * step / 32;
    for (bool square : {true, false}) {
      const auto line = StoredLine(TonePixels(300, 2560, 0, 1280, square, phase));
      EXPECT_GT(tones::CountMatches(set.start576, line.data(), 1), 20) << step;
      EXPECT_EQ(tones::CountMatches(set.start288, line.data(), 1), 0) << step;
    }
  }
}

TEST(ToneTemplates, The300HzTemplateNeverFiresOnThe675HzTone) {
  tones::ToneSet set;
  set.Make(2560);
  for (int step = 0; step < 32; ++step) {
    const auto line =
        StoredLine(TonePixels(675, 2560, 0, 1280, true, 2 * std::numbers::pi * step / 32));
    EXPECT_GT(tones::CountMatches(set.start288, line.data(), 1), 20) << step;
    EXPECT_EQ(tones::CountMatches(set.start576, line.data(), 1), 0) << step;
  }
}

// At 240 lines per minute every input pixel fills two positions: read at
// every position, the tone would look twice as slow.
TEST(ToneTemplates, EverySecondPositionWhenPixelsAreStoredTwice) {
  tones::ToneSet set;
  set.Make(2560);
  Pixels doubled;
  for (uint8_t p : TonePixels(450, 2560, 0, 640)) doubled.insert(doubled.end(), {p, p});
  const auto line = StoredLine(doubled);
  EXPECT_GT(tones::CountMatches(set.stop, line.data(), 2), 15);
  EXPECT_EQ(tones::CountMatches(set.stop, line.data(), 1), 0);
}

TEST(ToneTemplates, AMatchNeedsMoreThan1680) {
  // A line at the middle of the scale correlates with nothing.
  const std::vector<unsigned int> flat(2561, 127);
  double tmpl[80];
  tones::MakeTemplate(300, 0, 2560, tmpl);
  EXPECT_EQ(tones::CountMatches(tmpl, flat.data(), 1), 0);
  // A template of ones against a line 21 above the middle: 80 x 21 = 1680,
  // not above; 22 above gives 1760.
  for (double& v : tmpl) v = 1;
  EXPECT_EQ(tones::CountMatches(tmpl, std::vector<unsigned int>(2561, 148).data(), 1), 0);
  EXPECT_EQ(tones::CountMatches(tmpl, std::vector<unsigned int>(2561, 149).data(), 1), 80);
}

TEST(ToneTemplates, BrightnessBelowTheMiddleCountsNegative) {
  double tmpl[80];
  for (double& v : tmpl) v = -1;
  EXPECT_EQ(tones::CountMatches(tmpl, std::vector<unsigned int>(2561, 0).data(), 1), 80);
}

}  // namespace
