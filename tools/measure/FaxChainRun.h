#pragma once
// Receives a recording through either fax chain (zero-crossing or enhanced
// demodulator, then the line decoder) the way reception control does, and
// scores pictures against each other: what tests and measurement programs
// need to compare the chains on generated broadcasts.

#include <cstdint>
#include <string>
#include <vector>

#include "audio/CSoundIn.h"
#include "common/Notifier.h"
#include "fax/FaxHost.h"
#include "fax/enhanced/CEnhancedFaxDemodulator.h"
#include "siggen/FaxBroadcast.h"
#include "siggen/FrequencyPlan.h"
#include "siggen/GreyImage.h"

namespace enhancedfax {

enum class Chain { Standard, Enhanced };

// Reception control as far as the fax engines see it: receiving until an
// engine ends the reception, which it counts.
class CountingHost : public IFaxHost {
 public:
  bool IsReceiving() const override { return receiving; }
  void TerminateReception() override {
    receiving = false;
    ++terminations;
  }
  void TryAnotherFreq() override {}
  void SetFreq() override {}
  bool receiving = true;
  int terminations = 0;
};

// A capture opened on an unpaced stream (/dev/null) that is never pumped:
// its user hands blocks to the half buffers with DeliverBlock().
class UnpumpedCapture {
 public:
  UnpumpedCapture();
  ~UnpumpedCapture();
  UnpumpedCapture(const UnpumpedCapture&) = delete;
  UnpumpedCapture& operator=(const UnpumpedCapture&) = delete;

  SilentNotifier notifier;
  CSoundIn sc{notifier};
  bool opened = false;

 private:
  int fd_ = -1;
};

struct ChainOptions {
  Chain chain = Chain::Standard;
  bool automaticStart = false;
  bool strict = true;  // automatic start: "Strict Autostart"
  std::string speed = "120";
  std::string ioc = "576";
  double cutoffHz = CEnhancedFaxDemodulator::kDefaultCutoffHz;  // enhanced chain only
};

struct ReceivedFax {
  static constexpr int kWidth = 1280;
  std::vector<std::uint8_t> picture;  // rows of kWidth brightness values (0 black)
  int rows = 0;
  bool startToneHeard = false;  // automatic start: the start tone was recognised
  bool phasingFound = false;    // automatic start: the picture started
  bool ended = false;           // the line decoder ended the reception (stop tone)
  // Audio time of each, to the block of pixels (a second at 120 lines a
  // minute) in which it happened; -1 when it did not happen.
  double startToneSeconds = -1;
  double phasingSeconds = -1;
  double endSeconds = -1;
};

// `frames` are 44,100 Hz mono samples as a generator renders them; they
// enter the capture in blocks of 2 s (the last padded with silence), each
// block through two reception ticks, until the reception ends or the audio
// runs out. The pixel clock is that of a true 44.1 kHz source.
ReceivedFax ReceiveFax(const std::vector<std::int16_t>& frames, const ChainOptions& options);

// The pixels an ideal demodulator would make of `plan`: pixel n is the mean
// tone between the pixel clock's ticks n - 1 and n, `delaySamples` late
// (22,050 samples a second), in the receiver's tone scale. `step` is the
// pixel clock in samples per pixel.
std::vector<std::uint8_t> IdealPixels(const siggen::FrequencyPlan& plan, double step,
                                      double delaySamples);
// The pixel clock of a true 44.1 kHz source at the default skew, in samples
// per pixel, as the demodulators compute it for `speed`.
double TrueSourceStep(const std::string& speed);
// Those pixels through the line decoder with a manual start.
ReceivedFax DecodePixels(const std::vector<std::uint8_t>& pixels, const ChainOptions& options);

// Pearson correlation of two pictures over their common length (1 when
// both are identical and not flat, 0 when either is flat or empty).
double PictureCorrelation(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b);

// The best PictureCorrelation of `b` moved against `a` by up to `rows` rows
// and `columns` columns either way (a column move wraps into the next row):
// two automatic starts need not find phasing at the same pixel.
double AlignedCorrelation(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b,
                          int rows = 1, int columns = 64);

// The ideal picture of `plan` (IdealPixels through the line decoder, manual
// start) at the delay (0 ... maxDelaySamples, whole samples) that fits a
// manually started `received` best; a chain's delay is fixed, so the delay
// found on its clean picture serves for its noisy ones.
ReceivedFax SourcePicture(const ReceivedFax& received, const siggen::FrequencyPlan& plan,
                          const ChainOptions& options, int maxDelaySamples = 40);
// The correlation of a manually started picture with its SourcePicture.
double SourceCorrelation(const ReceivedFax& received, const siggen::FrequencyPlan& plan,
                         const ChainOptions& options, int maxDelaySamples = 40);

// A chart for measuring pictures, 1280 columns wide: sharp black and white
// bars from 1 to 32 columns wide, fine horizontal lines, a grey ramp and
// grey steps, so that both edges and tones count.
siggen::GreyImage MeasurementChart(int lines);
// A short broadcast at 120 lines a minute, index 576: 5 s of start tone,
// 20 phasing lines, the picture, 5 s of stop tone and 2 s of black.
siggen::FaxParameters MeasurementBroadcast();

}  // namespace enhancedfax
