// The enhanced fax chain tuning itself to noise-free broadcasts: wherever
// black and white lie, and at every speed and index, the start tone,
// phasing and stop tone are found and the picture is the source's; and
// what is no fax starts nothing.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "measure/FaxChainRun.h"
#include "siggen/Renderer.h"
#include "siggen/TelexBroadcast.h"

namespace {

using enhancedfax::Chain;
using enhancedfax::ChainOptions;
using enhancedfax::ReceivedFax;

struct Tuning {
  double centreHz, deviationHz;
};

struct Mode {
  int linesPerMinute, indexOfCooperation;
};

ChainOptions Automatic(const Mode& mode) {
  ChainOptions options;
  options.chain = Chain::Enhanced;
  options.automaticStart = true;
  options.speed = std::to_string(mode.linesPerMinute);
  options.ioc = std::to_string(mode.indexOfCooperation);
  return options;
}

siggen::FaxParameters Parameters(const Mode& mode, const Tuning& tuning) {
  siggen::FaxParameters p = enhancedfax::MeasurementBroadcast();
  p.linesPerMinute = mode.linesPerMinute;
  p.indexOfCooperation = mode.indexOfCooperation;
  p.centreHz = tuning.centreHz;
  p.deviationHz = tuning.deviationHz;
  return p;
}

// 20 s of chart at any speed.
int ChartLines(const Mode& mode) {
  return mode.linesPerMinute / 3;
}

// The broadcast's ideal picture: its tones read without error on the
// receiver's standard scale (the same broadcast at the standard tuning),
// through the line decoder with the same automatic start.
ReceivedFax IdealPicture(const Mode& mode) {
  const siggen::FaxBroadcast standard(Parameters(mode, {2000, 400}),
                                      enhancedfax::MeasurementChart(ChartLines(mode)));
  const ChainOptions options = Automatic(mode);
  constexpr double kChainDelaySamples = 8;
  return enhancedfax::DecodePixels(
      enhancedfax::IdealPixels(standard, enhancedfax::TrueSourceStep(options.speed),
                               kChainDelaySamples),
      options);
}

void ExpectWholePicture(const Mode& mode, const Tuning& tuning, double atLeast) {
  const siggen::FaxBroadcast plan(Parameters(mode, tuning),
                                  enhancedfax::MeasurementChart(ChartLines(mode)));
  const ReceivedFax fax =
      enhancedfax::ReceiveFax(siggen::RenderToVector(plan, {}), Automatic(mode));
  EXPECT_TRUE(fax.startToneHeard);
  EXPECT_TRUE(fax.phasingFound);
  EXPECT_TRUE(fax.ended);
  EXPECT_GE(fax.endSeconds, plan.StopStart());
  EXPECT_LE(fax.endSeconds, plan.BlackStart() + 2);
  // Phasing put the line start at the white pulse: the picture is the
  // source's without moving it by more than a row or a few columns.
  const double correlation =
      enhancedfax::AlignedCorrelation(IdealPicture(mode).picture, fax.picture, 1, 16);
  testing::Test::RecordProperty("Correlation", std::to_string(correlation));
  EXPECT_GT(correlation, atLeast);
}

class TunedBroadcast : public testing::TestWithParam<Tuning> {};

TEST_P(TunedBroadcast, IsReceivedWholeAt120And576) {
  ExpectWholePicture({120, 576}, GetParam(), 0.9);
}

INSTANTIATE_TEST_SUITE_P(Tunings, TunedBroadcast,
                         testing::Values(Tuning{1900, 400}, Tuning{1850, 400}, Tuning{1750, 400},
                                         Tuning{2200, 400}, Tuning{2000, 425}, Tuning{1700, 300},
                                         Tuning{1700, 450}, Tuning{2300, 300}, Tuning{2300, 450}),
                         [](const auto& tc) {
                           return "Centre" + std::to_string(static_cast<int>(tc.param.centreHz)) +
                                  "Deviation" +
                                  std::to_string(static_cast<int>(tc.param.deviationHz));
                         });

class ModeAtTheConvention : public testing::TestWithParam<Mode> {};

// The 1.9 kHz convention, black 1500 Hz and white 2300 Hz.
TEST_P(ModeAtTheConvention, IsReceivedWhole) {
  ExpectWholePicture(GetParam(), {1900, 400}, 0.9);
}

INSTANTIATE_TEST_SUITE_P(Modes, ModeAtTheConvention,
                         testing::Values(Mode{60, 576}, Mode{60, 288}, Mode{90, 576}, Mode{90, 288},
                                         Mode{120, 288}, Mode{240, 576}, Mode{240, 288}),
                         [](const auto& tc) {
                           return "Lpm" + std::to_string(tc.param.linesPerMinute) + "Ioc" +
                                  std::to_string(tc.param.indexOfCooperation);
                         });

// 60 s of telex: the message sent over and over.
std::vector<std::int16_t> Telex(double centreHz, double shiftHz) {
  siggen::TelexParameters parameters;
  parameters.centreHz = centreHz;
  parameters.shiftHz = shiftHz;
  std::string text;
  while (text.size() < 400) text += "RYRYRY GALE WARNING SW 8 TO 9 VIS 2 NM ";
  std::string error;
  const auto broadcast = siggen::TelexBroadcast::Create(parameters, text, error);
  EXPECT_TRUE(broadcast) << error;
  if (!broadcast) return {};
  return siggen::RenderToVector(*broadcast, {});
}

// Telex at the common shifts, 170 Hz and 850 Hz (whose tones a fax could
// have), and at DWD's 450 Hz: the tuning may take it for black and white,
// but it has no start tone, so no picture starts.
TEST(EnhancedFaxTuning, TelexStartsNoPicture) {
  for (const auto& [centre, shift] :
       {std::pair{1900.0, 170.0}, std::pair{2000.0, 850.0}, std::pair{1900.0, 450.0}}) {
    const ReceivedFax fax = enhancedfax::ReceiveFax(Telex(centre, shift), Automatic({120, 576}));
    EXPECT_FALSE(fax.startToneHeard) << shift;
    EXPECT_FALSE(fax.phasingFound) << shift;
    EXPECT_EQ(fax.rows, 0) << shift;
  }
}

}  // namespace
