/*
 * Measures fax reception on samples held in memory: they go block by block through one of two
 * demodulators into a line decoder, whose rows come back as a grey picture. The reference picture
 * skips demodulation, turning a frequency plan straight into pixels for a decoder set up the same
 * way, so correlating the two shows what demodulation lost. Both runs stop once the decoder's host
 * is told to terminate.
 */
#include "fax/enhanced/FaxChainRun.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "audio/CSoundIn.h"
#include "common/Clock.h"
#include "common/MemorySettings.h"
#include "common/Notifier.h"
#include "fax/CFaxDemodulator.h"
#include "fax/CLineDecoder.h"
#include "fax/enhanced/CEnhancedFaxDemodulator.h"
#include "fax/enhanced/PixelIntegrator.h"

namespace enhancedfax {
namespace {

class Host : public IFaxHost {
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

// A line decoder set up as reception control sets it up for a reception.
struct Decoding {
  explicit Decoding(const ChainOptions& options) : decoder(host, clock, settings) {
    decoder.speed = options.speed;
    decoder.ioc = options.ioc;
    decoder.ResetForReception();
    if (options.automaticStart) {
      decoder.StrictAutostart = options.strict;
      decoder.StartToneDetected = false;
      decoder.AutoStartEngaged = true;
      decoder.AutoStartReceiving = false;
      decoder.storescan = true;
      decoder.testcycle = 0;
    }
  }
  // Notes what the automatic start has reached after a block.
  void Observe() {
    // Latched, so a flag the decoder later clears is not lost. A start that disengages within the
    // same block also counts as heard, so found implies heard.
    heard = heard || decoder.StartToneDetected || !decoder.AutoStartEngaged;
    found = found || !decoder.AutoStartEngaged;
  }
  ReceivedFax Result() const {
    ReceivedFax fax;
    fax.rows = static_cast<int>(decoder.RowsWritten());
    fax.picture.reserve(static_cast<std::size_t>(fax.rows) * ReceivedFax::kWidth);
    for (int y = 0; y < fax.rows; ++y) {
      const std::uint8_t* row = decoder.m_hDIB.Row(y);
      // Rows hold three bytes a pixel and the first is taken as the grey: column 10 is read from
      // byte 30.
      for (int x = 0; x < ReceivedFax::kWidth; ++x) fax.picture.push_back(row[3 * x]);
    }
    fax.startToneHeard = heard;
    fax.phasingFound = found;
    fax.ended = host.terminations > 0;
    return fax;
  }

  Host host;
  SystemClock clock;
  MemorySettings settings;
  CLineDecoder decoder;
  bool heard = false;
  bool found = false;
};

// A capture on an unpaced stream that is never pumped: blocks are handed to
// its half buffers directly.
struct Capture {
  Capture() {
    CaptureConfig config;
    config.kind = CaptureConfig::Kind::Stream;
    config.streamFd = fd;
    config.paced = false;
    sc.Configure(config);
    opened = sc.Open();
  }
  ~Capture() {
    sc.Close();
    if (fd >= 0) close(fd);
  }
  // Opened by its initialiser, before the constructor body passes it to sc; the destructor closes
  // sc first, while the descriptor is still open.
  int fd = open("/dev/null", O_RDONLY);
  SilentNotifier notifier;
  CSoundIn sc{notifier};
  bool opened = false;
};

}  // namespace

// The length of a pixel in samples at 22,050 a second. At 120 lines a minute a line is 11025
// samples, or 1280 steps of 8.613281; "60" doubles the step, "90" makes it 4/3 as long, and any
// other string counts as 120.
double TrueSourceStep(const std::string& speed) {
  const float step = 8613281.0f;  // "SSkew" plus a true 44.1 kHz source's offset
  if (speed == "60") return 2.0f * step / 1000000.0;
  if (speed == "90") return (step * 4.0f) / 3.0f / 1000000.0;
  return step / 1000000.0;
}

ReceivedFax ReceiveFax(const std::vector<std::int16_t>& frames, const ChainOptions& options) {
  Capture capture;
  Decoding decoding(options);
  if (!capture.opened) return decoding.Result();
  CFaxDemodulator standard(capture.sc, decoding.host, decoding.decoder);
  standard.speed = options.speed;
  standard.ResetForReception();
  CEnhancedFaxDemodulator enhanced(capture.sc, decoding.host, decoding.decoder, standard, nullptr,
                                   options.cutoffHz);
  enhanced.Reset();

  std::vector<std::int16_t> block(kFramesPerBlock);
  double seconds = 0;
  for (std::size_t at = 0; at < frames.size() && decoding.host.receiving; at += kFramesPerBlock) {
    const std::size_t n = std::min<std::size_t>(kFramesPerBlock, frames.size() - at);
    // The last block is padded with silence, so samples of the block before it are not heard
    // again.
    std::fill(std::copy_n(frames.begin() + static_cast<long>(at), n, block.begin()), block.end(),
              std::int16_t{0});
    DeliverBlock(capture.sc.datax, block.data());
    for (int tick = 0; tick < 2; ++tick) {
      if (options.chain == Chain::Enhanced)
        enhanced.PLL();
      else
        standard.PLL();
    }
    decoding.Observe();
    // Time advances by whole blocks, padding included, so endSeconds is exact only to a block.
    seconds += static_cast<double>(kFramesPerBlock) / ::kSampleRate;  // capture frames a second
  }
  ReceivedFax fax = decoding.Result();
  fax.endSeconds = seconds;
  return fax;
}

std::vector<std::uint8_t> IdealPixels(const siggen::FrequencyPlan& plan, double step,
                                      double delaySamples) {
  constexpr int kPoints = 16;  // tone readings per pixel
  constexpr double kRate = 22050.0;
  std::vector<std::uint8_t> pixels;
  const double end = plan.Duration() * kRate;
  // A tick is the end of its pixel, so with a delay of zero or more the first pixel lies wholly
  // before the plan and reads 2000 Hz, about mid-grey.
  for (double tick = 0; tick - delaySamples < end; tick += step) {
    double sum = 0;
    for (int k = 0; k < kPoints; ++k) {
      const double t = (tick - step + (k + 0.5) * step / kPoints - delaySamples) / kRate;
      sum += t < 0 || t >= plan.Duration() ? 2000.0 : plan.FrequencyAt(t);
    }
    pixels.push_back(PixelValue(sum / kPoints));
  }
  return pixels;
}

ReceivedFax DecodePixels(const std::vector<std::uint8_t>& pixels, const ChainOptions& options) {
  Decoding decoding(options);
  constexpr std::size_t kBlock = CFaxDemodulator::kBlockPixels;
  unsigned char block[kBlock + 1] = {};
  // Only full blocks are decoded; leftover pixels at the end are dropped.
  for (std::size_t at = 0; at + kBlock <= pixels.size() && decoding.host.receiving; at += kBlock) {
    std::copy_n(pixels.begin() + static_cast<long>(at), kBlock, block);
    decoding.decoder.Process(block, static_cast<int>(kBlock));
    decoding.Observe();
  }
  return decoding.Result();
}

// Pearson correlation over the length both pictures share, paired from the first pixel on, so a
// row missing at the top misaligns everything after it. {0, 255} against {255, 0} gives -1; an
// empty or flat picture gives 0 instead of dividing by zero.
double PictureCorrelation(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  const std::size_t n = std::min(a.size(), b.size());
  if (n == 0) return 0;
  double sa = 0, sb = 0;
  for (std::size_t k = 0; k < n; ++k) {
    sa += a[k];
    sb += b[k];
  }
  const double ma = sa / static_cast<double>(n), mb = sb / static_cast<double>(n);
  double ab = 0, aa = 0, bb = 0;
  for (std::size_t k = 0; k < n; ++k) {
    const double da = a[k] - ma, db = b[k] - mb;
    ab += da * db;
    aa += da * da;
    bb += db * db;
  }
  if (aa == 0 || bb == 0) return 0;
  return ab / std::sqrt(aa * bb);
}

// Tries each whole-sample delay up to the maximum and keeps the best match, so the chain's own
// delay need not be known. Each try decodes the whole plan again; a negative maximum returns -1.
double SourceCorrelation(const ReceivedFax& received, const siggen::FrequencyPlan& plan,
                         const ChainOptions& options, int maxDelaySamples) {
  double best = -1;
  for (int delay = 0; delay <= maxDelaySamples; ++delay) {
    const ReceivedFax ideal =
        DecodePixels(IdealPixels(plan, TrueSourceStep(options.speed), delay), options);
    best = std::max(best, PictureCorrelation(received.picture, ideal.picture));
  }
  return best;
}

siggen::GreyImage MeasurementChart(int lines) {
  siggen::GreyImage chart;
  chart.width = ReceivedFax::kWidth;
  chart.height = lines;
  chart.pixels.resize(static_cast<std::size_t>(chart.width) * static_cast<std::size_t>(lines));
  for (int y = 0; y < lines; ++y)
    for (int x = 0; x < chart.width; ++x) {
      int grey;
      if (x < 400) {  // bars doubling in width every 80 columns: 1, 2, 4, 8, 16
        // At x = 170 the shift gives width 4, and 170 / 4 = 42 is even, so the column is black.
        const int width = 1 << (x / 80);
        grey = (x / width) % 2 == 0 ? 0 : 255;
      } else if (x < 700) {
        grey = (x - 400) * 255 / 299;
      } else if (x < 1000) {
        grey = y % 16 < 2 ? 0 : 255;  // fine lines across
      } else {
        grey = ((x - 1000) / 56) * 51 + ((y / 32) % 2) * 20;
        // x = 1280 gives 5 * 51 = 255, and the 20 added in alternate bands of 32 lines makes 275,
        // which the cast to a byte would wrap to 19.
        grey = std::min(grey, 255);
      }
      chart.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(chart.width) +
                   static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(grey);
    }
  return chart;
}

siggen::FaxParameters MeasurementBroadcast() {
  siggen::FaxParameters p;
  // Goes with the default step of TrueSourceStep; options with speed 60 or 90 do not fit this
  // broadcast.
  p.linesPerMinute = 120;
  p.indexOfCooperation = 576;
  p.startSeconds = 5.0;
  p.phasingSeconds = 10.0;
  p.stopSeconds = 5.0;
  p.blackSeconds = 2.0;
  return p;
}

}  // namespace enhancedfax
