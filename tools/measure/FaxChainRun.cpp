#include "measure/FaxChainRun.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "common/Clock.h"
#include "common/MemorySettings.h"
#include "fax/CFaxDemodulator.h"
#include "fax/CLineDecoder.h"
#include "fax/enhanced/CEnhancedFaxDemodulator.h"
#include "fax/enhanced/PixelIntegrator.h"

namespace enhancedfax {
namespace {

// A line decoder set up as reception control sets it up for a reception,
// noting after every block of pixels (a second at 120 lines a minute) what
// it has reached.
struct Decoding : IPixelSink {
  explicit Decoding(const ChainOptions& options)
      : decoder(host, clock, settings), step(TrueSourceStep(options.speed)) {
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
  bool Process(const unsigned char* block, int count) override {
    const bool receiving = decoder.Process(block, count);
    pixels += count;
    const double now = static_cast<double>(pixels) * step / 22050.0;
    if (heardAt < 0 && (decoder.StartToneDetected || !decoder.AutoStartEngaged)) heardAt = now;
    if (foundAt < 0 && !decoder.AutoStartEngaged) foundAt = now;
    if (endedAt < 0 && host.terminations > 0) endedAt = now;
    return receiving;
  }
  ReceivedFax Result() const {
    ReceivedFax fax;
    fax.rows = static_cast<int>(decoder.RowsWritten());
    fax.picture.reserve(static_cast<std::size_t>(fax.rows) * ReceivedFax::kWidth);
    for (int y = 0; y < fax.rows; ++y) {
      const std::uint8_t* row = decoder.m_hDIB.Row(y);
      for (int x = 0; x < ReceivedFax::kWidth; ++x) fax.picture.push_back(row[3 * x]);
    }
    fax.startToneHeard = heardAt >= 0;
    fax.phasingFound = foundAt >= 0;
    fax.ended = host.terminations > 0;
    fax.startToneSeconds = heardAt;
    fax.phasingSeconds = foundAt;
    fax.endSeconds = endedAt;
    return fax;
  }

  CountingHost host;
  SystemClock clock;
  MemorySettings settings;
  CLineDecoder decoder;
  double step;  // samples per pixel
  long pixels = 0;
  double heardAt = -1, foundAt = -1, endedAt = -1;
};

}  // namespace

UnpumpedCapture::UnpumpedCapture() {
  fd_ = open("/dev/null", O_RDONLY);
  CaptureConfig config;
  config.kind = CaptureConfig::Kind::Stream;
  config.streamFd = fd_;
  config.paced = false;
  sc.Configure(config);
  opened = sc.Open();
}

UnpumpedCapture::~UnpumpedCapture() {
  sc.Close();
  if (fd_ >= 0) close(fd_);
}

double TrueSourceStep(const std::string& speed) {
  const float step = 8613281.0f;  // "SSkew" plus a true 44.1 kHz source's offset
  if (speed == "60") return 2.0f * step / 1000000.0;
  if (speed == "90") return (step * 4.0f) / 3.0f / 1000000.0;
  return step / 1000000.0;
}

ReceivedFax ReceiveFax(const std::vector<std::int16_t>& frames, const ChainOptions& options) {
  UnpumpedCapture capture;
  Decoding decoding(options);
  if (!capture.opened) return decoding.Result();
  CFaxDemodulator standard(capture.sc, decoding.host, decoding);
  standard.speed = options.speed;
  standard.ResetForReception();
  CEnhancedFaxDemodulator enhanced(capture.sc, decoding.host, decoding, standard, nullptr,
                                   options.cutoffHz);
  enhanced.Reset();

  std::vector<std::int16_t> block(kFramesPerBlock);
  for (std::size_t at = 0; at < frames.size() && decoding.host.receiving; at += kFramesPerBlock) {
    const std::size_t n = std::min<std::size_t>(kFramesPerBlock, frames.size() - at);
    std::fill(std::copy_n(frames.begin() + static_cast<long>(at), n, block.begin()), block.end(),
              std::int16_t{0});
    DeliverBlock(capture.sc.datax, block.data());
    for (int tick = 0; tick < 2; ++tick) {
      if (options.chain == Chain::Enhanced)
        enhanced.PLL();
      else
        standard.PLL();
    }
  }
  return decoding.Result();
}

std::vector<std::uint8_t> IdealPixels(const siggen::FrequencyPlan& plan, double step,
                                      double delaySamples) {
  constexpr int kPoints = 16;  // tone readings per pixel
  constexpr double kRate = 22050.0;
  std::vector<std::uint8_t> pixels;
  const double end = plan.Duration() * kRate;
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
  for (std::size_t at = 0; at + kBlock <= pixels.size() && decoding.host.receiving; at += kBlock) {
    std::copy_n(pixels.begin() + static_cast<long>(at), kBlock, block);
    decoding.Process(block, static_cast<int>(kBlock));
  }
  return decoding.Result();
}

namespace {

// Pearson correlation of the first `n` values of `a` and `b`, from exact
// integer sums in one pass: the scoring tries thousands of alignments, and
// a copy and two passes in floating point for each made it the slowest part
// of a measurement.
double Correlation(const std::uint8_t* a, const std::uint8_t* b, std::size_t n) {
  if (n == 0) return 0;
  std::int64_t sa = 0, sb = 0, saa = 0, sbb = 0, sab = 0;
  for (std::size_t k = 0; k < n; ++k) {
    const std::int64_t x = a[k], y = b[k];
    sa += x;
    sb += y;
    saa += x * x;
    sbb += y * y;
    sab += x * y;
  }
  const auto count = static_cast<std::int64_t>(n);
  const auto ab = static_cast<double>(count * sab - sa * sb);
  const auto aa = static_cast<double>(count * saa - sa * sa);
  const auto bb = static_cast<double>(count * sbb - sb * sb);
  if (aa == 0 || bb == 0) return 0;
  return ab / std::sqrt(aa * bb);
}

}  // namespace

double PictureCorrelation(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  return Correlation(a.data(), b.data(), std::min(a.size(), b.size()));
}

double AlignedCorrelation(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b,
                          int rows, int columns) {
  double best = PictureCorrelation(a, b);
  for (int r = -rows; r <= rows; ++r)
    for (int c = -columns; c <= columns; ++c) {
      const long shift = static_cast<long>(r) * ReceivedFax::kWidth + c;
      const std::size_t by = static_cast<std::size_t>(std::labs(shift));
      if (shift == 0 || by >= a.size() || by >= b.size()) continue;
      // A positive shift drops the first pixels of b, a negative one those of a.
      const auto& from = shift > 0 ? b : a;
      const auto& other = shift > 0 ? a : b;
      const std::size_t n = std::min(other.size(), from.size() - by);
      best = std::max(best, Correlation(other.data(), from.data() + by, n));
    }
  return best;
}

ReceivedFax SourcePicture(const ReceivedFax& received, const siggen::FrequencyPlan& plan,
                          const ChainOptions& options, int maxDelaySamples) {
  double best = -2;
  ReceivedFax fitting;
  for (int delay = 0; delay <= maxDelaySamples; ++delay) {
    ReceivedFax ideal =
        DecodePixels(IdealPixels(plan, TrueSourceStep(options.speed), delay), options);
    const double c = PictureCorrelation(received.picture, ideal.picture);
    if (c > best) {
      best = c;
      fitting = std::move(ideal);
    }
  }
  return fitting;
}

double SourceCorrelation(const ReceivedFax& received, const siggen::FrequencyPlan& plan,
                         const ChainOptions& options, int maxDelaySamples) {
  return PictureCorrelation(received.picture,
                            SourcePicture(received, plan, options, maxDelaySamples).picture);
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
        const int width = 1 << (x / 80);
        grey = (x / width) % 2 == 0 ? 0 : 255;
      } else if (x < 700) {
        grey = (x - 400) * 255 / 299;
      } else if (x < 1000) {
        grey = y % 16 < 2 ? 0 : 255;  // fine lines across
      } else {
        grey = ((x - 1000) / 56) * 51 + ((y / 32) % 2) * 20;
        grey = std::min(grey, 255);
      }
      chart.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(chart.width) +
                   static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(grey);
    }
  return chart;
}

siggen::FaxParameters MeasurementBroadcast() {
  siggen::FaxParameters p;
  p.linesPerMinute = 120;
  p.indexOfCooperation = 576;
  p.startSeconds = 5.0;
  p.phasingSeconds = 10.0;
  p.stopSeconds = 5.0;
  p.blackSeconds = 2.0;
  return p;
}

}  // namespace enhancedfax
