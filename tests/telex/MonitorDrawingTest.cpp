/*
 * Feeds tones or ready-made tone bytes to a receiver and checks the pen and line calls recorded by
 * the two monitor displays. The spectrum tests go in through ProcessSample and count samples
 * exactly, because a drawing pass happens only at fixed sample counts. The bit trace tests call
 * Telex directly and count bytes in groups of 31. Recorded calls pile up from the start of
 * reception, so tests that look at a later step clear them first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TelexTestSupport.h"

namespace {
constexpr Rgb kBlue{0, 0, 255}, kGreen{0, 255, 0}, kGrey{128, 128, 128}, kRed{255, 0, 0},
    kYellow{255, 255, 0};

// The sample index restarts at 0 on each call, so the phase does too, and a call for one sample
// feeds the value 0. Two tones of amplitude 8000 add up to at most 16000, which fits 16-bit audio.
void FeedTones(CTelexReceiver& r, int samples) {
  for (int n = 0; n < samples; ++n)
    r.ProcessSample(static_cast<int>(8000 * std::sin(2 * M_PI * 1915 * n / 22050.0) +
                                     8000 * std::sin(2 * M_PI * 2085 * n / 22050.0)));
}
}  // namespace

TEST(SpectrumDisplay, EveryPassDrawsTheBandsAndTheBars) {
  auto rig = MakeRig();
  rig->scope.keep = false;
  rig->receiver.StartTelex();
  FeedTones(rig->receiver, 8002);  // the first pass
  const auto lines = rig->spectrum.LinesWithColour();
  // Each of the 199 positions takes two lines in order, the band column and then the bar over it,
  // so position p owns entries 2(p - 1) and 2(p - 1) + 1.
  ASSERT_EQ(lines.size(), 2u * 199);
  for (int p = 1; p <= 199; ++p) {
    const auto& [column, columnLine] = lines[static_cast<std::size_t>(2 * (p - 1))];
    const auto& [bar, barLine] = lines[static_cast<std::size_t>(2 * (p - 1) + 1)];
    const Rgb band = p < 58 ? kBlue : p < 121 ? kGreen : kGrey;
    EXPECT_EQ(column, band) << p;
    EXPECT_EQ(columnLine.x1, p - 1);
    EXPECT_EQ(columnLine.y1, 67);
    EXPECT_EQ(columnLine.y2, -1);
    EXPECT_EQ(bar, kRed) << p;
    const double re = rig->fft.RealBOut[16 * p], im = rig->fft.ImagBOut[16 * p];
    EXPECT_EQ(barLine.y2, 67 - static_cast<int>(std::sqrt(re * re + im * im) * 0.00002)) << p;
  }
  // The tone columns stand out.
  EXPECT_LT(lines[2 * (1915 * 16384 / 22050 / 16 - 1) + 1].second.y2, 60);
}

TEST(SpectrumDisplay, TheTonesFoundAreMarkedInYellow) {
  auto rig = MakeRig();
  rig->scope.keep = false;
  rig->receiver.StartTelex();
  // The first pass needs 8002 samples and later ones 8001, so this stops one sample short of the
  // ninth pass.
  FeedTones(rig->receiver, 8002 + 8 * 8001 - 1);
  rig->spectrum.calls.clear();
  FeedTones(rig->receiver, 1);  // the pass that finds the tones
  const CFskDemodulator& d = rig->receiver.demodulator;
  ASSERT_EQ(d.governer, 11);
  std::vector<int> yellow;
  for (const auto& [colour, line] : rig->spectrum.LinesWithColour())
    if (colour == kYellow) yellow.push_back(line.x1);
  // A bin maps to x as in the bars: bin 1422 would be marked at x = 87.
  EXPECT_EQ(yellow, (std::vector<int>{d.imark / 16 - 1, d.ispace / 16 - 1}));
}

TEST(BitTrace, OneStepPer31BytesOnAFrameWithTheReferenceLine) {
  struct Case {
    const char* name;
    bool reset;
    int referenceY;
  } cases[] = {{"before the first set-up", false, 26}, {"after a decoder reset", true, 19}};
  for (const Case& c : cases) {
    auto rig = MakeRig();
    rig->receiver.StartTelex();
    if (c.reset) rig->receiver.DecoderReset();
    // Drops the start-up drawing, which would otherwise shift the indexes used below.
    rig->scope.calls.clear();
    std::vector<unsigned char> bytes(31 * 3, kHigherToneByte);
    std::fill(bytes.begin() + 31 * 2, bytes.end(), kLowerToneByte);
    rig->receiver.Telex(bytes.data(), static_cast<int>(bytes.size()));
    const auto& calls = rig->scope.calls;
    // 93 bytes make three steps. The first accounts for the frame and reference line, four calls;
    // the other two add a pen and a line each.
    ASSERT_EQ(calls.size(), 8u) << c.name;
    EXPECT_EQ(calls[0].kind, DrawCall::Kind::DefaultPen);
    EXPECT_EQ(calls[1].kind, DrawCall::Kind::Rectangle);
    EXPECT_EQ(calls[1].x2, 320);
    EXPECT_EQ(calls[1].y2, 35);
    EXPECT_EQ(calls[2].colour, kRed);
    EXPECT_EQ(calls[3].y1, c.referenceY) << c.name;
    EXPECT_EQ(calls[3].x2, 320);
    // Then green steps from the last point to (pixx / 2, byte / 8).
    EXPECT_EQ(calls[4].colour, kGreen);
    EXPECT_EQ(calls[5].x1, 0);
    EXPECT_EQ(calls[5].y1, 0);
    EXPECT_EQ(calls[5].x2, 0);
    EXPECT_EQ(calls[5].y2, 29) << "the higher tone";
    EXPECT_EQ(calls[7].x1, 0);
    EXPECT_EQ(calls[7].y1, 29);
    EXPECT_EQ(calls[7].x2, 1);
    EXPECT_EQ(calls[7].y2, 5) << "the lower tone";
  }
}

TEST(BitTrace, AFreshFrameEvery641Steps) {
  auto rig = MakeRig();
  rig->receiver.StartTelex();
  rig->scope.calls.clear();
  // 641 fits one step for the frame plus 640 half-pixel steps across its 320 pixels.
  std::vector<unsigned char> bytes(31 * 641 * 2, kHigherToneByte);
  rig->receiver.Telex(bytes.data(), static_cast<int>(bytes.size()));
  int frames = 0;
  for (const DrawCall& c : rig->scope.calls) frames += c.kind == DrawCall::Kind::Rectangle;
  EXPECT_EQ(frames, 2);
}

TEST(BitTrace, StartingShowsInitialising) {
  auto rig = MakeRig();
  rig->receiver.StartTelex();
  const auto& calls = rig->scope.calls;
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].kind, DrawCall::Kind::DefaultPen);
  EXPECT_EQ(calls[1].kind, DrawCall::Kind::Rectangle);
  EXPECT_EQ(calls[2].text, "Initialising Communications");
  EXPECT_EQ(calls[2].x1, 5);
  EXPECT_EQ(calls[2].y1, 5);
}
