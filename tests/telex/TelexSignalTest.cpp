#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "SignalTestSupport.h"
#include "siggen/TelexBroadcast.h"

namespace {
// About 20 s of "RY" lets the bit-length estimate settle on 50 baud.
std::string Preamble() {
  std::string s;
  for (int i = 0; i < 70; ++i) s += "RY";
  return s;
}
// Garbage framed before the estimate settles may leave the receiver in
// either case; the message's first figure brings a figures shift that sets
// it right.
const std::string kMessage = "\n1205 UTC: GALE WARNING SW 8 TO 9, VIS 2 NM. (REPEAT) 73'S!";
}  // namespace

TEST(TelexReception, A50BaudMessageDecodesOnceTheEstimateHasSettled) {
  struct Case {
    const char* name;
    bool markLow;    // the transmitter's mark on the lower tone
    bool invertOff;  // "Invert" unchecked at the receiver
  } cases[] = {
      {"higher tone mark, Invert checked", false, false},
      {"lower tone mark, Invert unchecked", true, true},
  };
  for (const Case& c : cases) {
    siggen::TelexParameters p;
    p.invert = c.markLow;
    std::string error;
    auto broadcast = siggen::TelexBroadcast::Create(p, Preamble() + kMessage, error);
    ASSERT_TRUE(broadcast) << error;
    siggen::RenderOptions options;
    options.snrDb = 20;
    auto rig = MakeRig();
    rig->Quiet();
    rig->receiver.StartTelex();
    if (c.invertOff) rig->receiver.OnInvert();
    Play(*rig, *broadcast, options);
    const std::string expected = Printed(kMessage, '|');
    const std::string& text = rig->text();
    ASSERT_GE(text.size(), expected.size()) << c.name;
    EXPECT_EQ(text.substr(text.size() - expected.size()), expected) << c.name << ": " << text;
    EXPECT_EQ(rig->chars.text, text);
    double baud = 0;
    ASSERT_EQ(std::sscanf(rig->status.field[1].c_str(), "%lf Baud", &baud), 1)
        << rig->status.field[1];
    // A little above 441 samples a bit: every run longer than one bit still
    // adds half a sample to the estimate.
    EXPECT_GE(baud, 48.5) << c.name;
    EXPECT_LE(baud, 50.0) << c.name;
  }
}

namespace {
class CountingDecoder : public ITelexSampleDecoder {
 public:
  void ProcessSample(int sample) override {
    ++samples;
    energy += static_cast<double>(sample) * sample;
  }
  void Flush() override { ++flushes; }
  long samples = 0;
  double energy = 0;
  int flushes = 0;
};
}  // namespace

// With a sample decoder chosen, the audio goes to it and the standard
// decoders print nothing, though the demodulator still feeds the scope.
TEST(TelexReception, ASampleDecoderTakesTheAudioInsteadOfTheStandardDecoders) {
  siggen::TelexParameters p;
  std::string error;
  auto broadcast = siggen::TelexBroadcast::Create(p, Preamble() + kMessage, error);
  ASSERT_TRUE(broadcast) << error;
  siggen::RenderOptions options;
  options.sampleRate = 22050;
  auto rig = MakeRig();
  rig->Quiet();
  CountingDecoder decoder;
  rig->receiver.UseSampleDecoder(&decoder);
  rig->receiver.StartTelex();
  Play(*rig, *broadcast, options);
  // The capture hands on whole blocks, so the last one is padded.
  EXPECT_GE(decoder.samples, siggen::RenderedFrames(*broadcast, options));
  EXPECT_GT(decoder.energy, 0);
  EXPECT_EQ(rig->text(), "");
  EXPECT_GT(rig->receiver.trace.pixx, 0u);
  rig->receiver.FlushDecoder();
  EXPECT_EQ(decoder.flushes, 1);
  rig->receiver.Stop();
  rig->receiver.FlushDecoder();
  EXPECT_EQ(decoder.flushes, 1) << "nothing to flush once the reception has ended";
}
