// The enhanced fax demodulator: throughput in seconds of audio per second of
// wall time, alone and through the line decoder, with every allocation made
// while it runs counted (there should be none); and the picture scores of
// both chains on a generated broadcast in white noise, as counters.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <numbers>
#include <vector>

#include "AllocationCounter.h"
#include "audio/CSoundIn.h"
#include "common/Clock.h"
#include "common/MemorySettings.h"
#include "fax/CFaxDemodulator.h"
#include "fax/CLineDecoder.h"
#include "fax/enhanced/CEnhancedFaxDemodulator.h"
#include "fax/enhanced/FaxChainRun.h"
#include "siggen/Renderer.h"

namespace {

constexpr int kSamples = kFramesPerBlock / 2;  // 2 s at 22,050 samples a second
constexpr double kBlockSeconds = 2.0;

class Discard : public IPixelSink {
 public:
  bool Process(const unsigned char* block, int count) override {
    benchmark::DoNotOptimize(block[count - 1]);
    return true;
  }
};

// Four blocks of a noisy fax picture: a grey ramp along each 0.5 s line, with
// white noise at 3 dB in 3 kHz, frames paired as the capture delivers them.
std::vector<std::vector<int16_t>> PictureBlocks() {
  std::vector<std::vector<int16_t>> blocks(4, std::vector<int16_t>(kFramesPerBlock));
  double phase = 0;
  long n = 0;
  std::srand(5);
  for (auto& block : blocks)
    for (int k = 0; k < kSamples; ++k, ++n) {
      const double t = n / 22050.0;
      const double hz = 1500 + 800 * std::fmod(t, 0.5) / 0.5;
      const double noise = 6000.0 * (std::rand() / (RAND_MAX + 1.0) - 0.5);
      block[2 * k] = block[2 * k + 1] =
          static_cast<int16_t>(std::lround(8000 * std::sin(phase) + noise));
      phase += 2 * std::numbers::pi * hz / 22050.0;
    }
  return blocks;
}

void Report(benchmark::State& state, long allocations) {
  state.counters["audio_s_per_s"] = benchmark::Counter(
      kBlockSeconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["allocations"] = static_cast<double>(allocations);
  state.counters["blocks"] = static_cast<double>(state.iterations()) * 2;  // 2 pixel blocks each
}

void BM_EnhancedDemodulator(benchmark::State& state) {
  enhancedfax::UnpumpedCapture capture;
  if (!capture.opened) std::abort();
  enhancedfax::CountingHost host;
  Discard sink;
  auto timing = std::make_unique<CFaxDemodulator>(capture.sc, host, sink);
  auto demod = std::make_unique<CEnhancedFaxDemodulator>(capture.sc, host, sink, *timing);
  demod->Reset();
  const auto blocks = PictureBlocks();
  long allocations = 0;
  std::size_t next = 0;
  for (auto _ : state) {
    state.PauseTiming();
    DeliverBlock(capture.sc.datax, blocks[next++ % blocks.size()].data());
    demod->PLL();  // converts the block into the ring
    state.ResumeTiming();
    const long before = AllocationsSoFar();
    demod->PLL();
    allocations += AllocationsSoFar() - before;
  }
  Report(state, allocations);
}
BENCHMARK(BM_EnhancedDemodulator)->Unit(benchmark::kMillisecond);

void BM_EnhancedReceptionChain(benchmark::State& state) {
  enhancedfax::UnpumpedCapture capture;
  if (!capture.opened) std::abort();
  enhancedfax::CountingHost host;
  SystemClock clock;
  MemorySettings settings;
  auto decoder = std::make_unique<CLineDecoder>(host, clock, settings);
  decoder->ResetForReception();
  auto timing = std::make_unique<CFaxDemodulator>(capture.sc, host, *decoder);
  auto demod = std::make_unique<CEnhancedFaxDemodulator>(capture.sc, host, *decoder, *timing);
  demod->Reset();
  const auto blocks = PictureBlocks();
  long allocations = 0;
  std::size_t next = 0;
  for (auto _ : state) {
    if (!host.receiving) {  // the picture is full: start the next one
      state.PauseTiming();
      decoder->ResetForReception();
      host.receiving = true;
      state.ResumeTiming();
    }
    const long before = AllocationsSoFar();
    DeliverBlock(capture.sc.datax, blocks[next++ % blocks.size()].data());
    demod->PLL();
    demod->PLL();
    allocations += AllocationsSoFar() - before;
  }
  Report(state, allocations);
}
BENCHMARK(BM_EnhancedReceptionChain)->Unit(benchmark::kMillisecond);

// Picture scores on the measurement chart (120 lines of picture at 120
// lines a minute, index 576): the correlation with the picture the same
// chain makes of the noise-free recording (same start), and with the ideal
// picture of the source at the chain's delay (manual start only); with automatic start the
// pictures are first aligned (up to a row and 64 columns), since noise moves
// the phasing a little. Also how often an automatic start found phasing and
// how often the stop tone ended the picture. Arguments: chain (0 zero-
// crossing, 1 enhanced), SNR in dB in 3 kHz (99: none), automatic start.
struct Scored {
  enhancedfax::ReceivedFax clean;
  enhancedfax::ReceivedFax source;  // manual start only
};

const siggen::FaxBroadcast& MeasuredBroadcast() {
  static const siggen::FaxBroadcast plan(enhancedfax::MeasurementBroadcast(),
                                         enhancedfax::MeasurementChart(120));
  return plan;
}

const Scored& CleanPicture(const enhancedfax::ChainOptions& options) {
  static std::map<std::pair<int, bool>, Scored> cache;
  const auto key = std::pair{static_cast<int>(options.chain), options.automaticStart};
  auto found = cache.find(key);
  if (found != cache.end()) return found->second;
  Scored& scored = cache[key];
  scored.clean = enhancedfax::ReceiveFax(siggen::RenderToVector(MeasuredBroadcast(), {}), options);
  if (!options.automaticStart)
    scored.source = enhancedfax::SourcePicture(scored.clean, MeasuredBroadcast(), options);
  return scored;
}

void BM_PictureScore(benchmark::State& state) {
  enhancedfax::ChainOptions options;
  options.chain = state.range(0) != 0 ? enhancedfax::Chain::Enhanced : enhancedfax::Chain::Standard;
  options.automaticStart = state.range(2) != 0;
  const Scored& clean = CleanPicture(options);
  constexpr int kSeeds = 3;
  double sum = 0, source = 0, started = 0, stopped = 0;
  for (auto _ : state) {
    for (int seed = 1; seed <= kSeeds; ++seed) {
      siggen::RenderOptions render;
      if (state.range(1) != 99) render.snrDb = static_cast<double>(state.range(1));
      render.seed = static_cast<std::uint64_t>(seed);
      const enhancedfax::ReceivedFax fax =
          enhancedfax::ReceiveFax(siggen::RenderToVector(MeasuredBroadcast(), render), options);
      sum += options.automaticStart
                 ? enhancedfax::AlignedCorrelation(clean.clean.picture, fax.picture)
                 : enhancedfax::PictureCorrelation(clean.clean.picture, fax.picture);
      source += enhancedfax::PictureCorrelation(clean.source.picture, fax.picture);
      started += options.automaticStart && fax.phasingFound;
      stopped += fax.ended && fax.endSeconds < MeasuredBroadcast().Duration();
    }
  }
  const double runs = static_cast<double>(state.iterations()) * kSeeds;
  state.counters["vs_clean"] = sum / runs;
  if (!options.automaticStart) state.counters["vs_source"] = source / runs;
  state.counters["started"] = started / runs;
  state.counters["stopped"] = stopped / runs;
}
BENCHMARK(BM_PictureScore)
    ->ArgsProduct({{0, 1}, {20, 10, 3, 0}, {0, 1}})
    ->ArgNames({"enhanced", "snr", "auto"})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
