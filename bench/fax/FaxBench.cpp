// Fax reception throughput, in seconds of audio per second of wall time:
// each demodulator (the zero-crossing one and the enhanced one) alone, and
// the whole chain from the capture half buffer
// through the sample ring, the demodulator and the line decoder. Every
// allocation made while the engines run is counted: there should be none.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "AllocationCounter.h"
#include "audio/CSoundIn.h"
#include "common/Clock.h"
#include "common/MemorySettings.h"
#include "common/Notifier.h"
#include "fax/BandPassFilter.h"
#include "fax/CFaxDemodulator.h"
#include "fax/CLineDecoder.h"
#include "fax/enhanced/CEnhancedFaxDemodulator.h"

namespace {

constexpr int kSamples = kFramesPerBlock / 2;  // 2 s at 22,050 samples a second
constexpr double kBlockSeconds = 2.0;

class Host : public IFaxHost {
 public:
  bool IsReceiving() const override { return receiving; }
  void TerminateReception() override { receiving = false; }
  void TryAnotherFreq() override {}
  void SetFreq() override {}
  bool receiving = true;
};

class Discard : public IPixelSink {
 public:
  bool Process(const unsigned char* block, int count) override {
    benchmark::DoNotOptimize(block[count - 1]);
    return true;
  }
};

// Four blocks of a fax picture: a grey ramp along each 0.5 s line sent as
// frequency modulation between 1500 and 2300 Hz, frames paired as the
// capture delivers them.
std::vector<std::vector<int16_t>> PictureBlocks() {
  std::vector<std::vector<int16_t>> blocks(4, std::vector<int16_t>(kFramesPerBlock));
  double phase = 0;
  long n = 0;
  for (auto& block : blocks)
    for (int k = 0; k < kSamples; ++k, ++n) {
      const double t = n / 22050.0;
      const double hz = 1500 + 800 * std::fmod(t, 0.5) / 0.5;
      block[2 * k] = block[2 * k + 1] = static_cast<int16_t>(std::lround(12000 * std::sin(phase)));
      phase += 2 * std::numbers::pi * hz / 22050.0;
    }
  return blocks;
}

struct Capture {
  Capture() {
    CaptureConfig config;
    config.kind = CaptureConfig::Kind::Stream;
    config.streamFd = fd;
    config.paced = false;
    sc.Configure(config);
    if (!sc.Open()) std::abort();
  }
  ~Capture() {
    sc.Close();
    close(fd);
  }
  int fd = open("/dev/null", O_RDONLY);
  SilentNotifier notifier;
  CSoundIn sc{notifier};
};

void Report(benchmark::State& state, long allocations) {
  state.counters["audio_s_per_s"] = benchmark::Counter(
      kBlockSeconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["allocations"] = static_cast<double>(allocations);
}

// The two demodulators as the benchmarks drive them; `filter` is the
// zero-crossing demodulator's band-pass option.
struct ZeroCrossingChain {
  ZeroCrossingChain(CSoundIn& sc, IFaxHost& host, IPixelSink& sink, bool filter)
      : demod(sc, host, sink) {
    demod.ResetForReception();
    demod.bFilter = filter;
  }
  void PLL() { demod.PLL(); }
  CFaxDemodulator demod;
};

struct EnhancedChain {
  EnhancedChain(CSoundIn& sc, IFaxHost& host, IPixelSink& sink, bool)
      : timing(sc, host, sink), demod(sc, host, sink, timing) {
    demod.Reset();
  }
  void PLL() { demod.PLL(); }
  CFaxDemodulator timing;  // the pixel clock
  CEnhancedFaxDemodulator demod;
};

template <class Chain>
void BM_Demodulator(benchmark::State& state) {
  Capture capture;
  Host host;
  Discard sink;
  auto demod = std::make_unique<Chain>(capture.sc, host, sink, state.range(0) != 0);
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
BENCHMARK_TEMPLATE(BM_Demodulator, ZeroCrossingChain)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("filter")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_TEMPLATE(BM_Demodulator, EnhancedChain)
    ->Arg(0)
    ->ArgName("filter")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The band-pass recursion alone over one block: its terms are summed in a
// fixed order, one after another, so this is the floor under the
// demodulator's time per sample.
void BM_BandPassFloor(benchmark::State& state) {
  std::vector<double> x(16384), y(16384, 0.0);
  for (std::size_t k = 0; k < x.size(); ++k) x[k] = 12000 * std::sin(0.5 * static_cast<double>(k));
  int c = 0;
  for (auto _ : state) {
    for (int n = 0; n < kSamples; ++n) {
      y[static_cast<std::size_t>(c)] = bandpass::Step(x.data(), y.data(), c, 16383);
      c = (c + 1) & 16383;
    }
    benchmark::DoNotOptimize(y[0]);
  }
  Report(state, 0);
}
BENCHMARK(BM_BandPassFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

// The line decoder alone, in manual reception: blocks of 2560 pixels.
void BM_LineDecoder(benchmark::State& state) {
  Host host;
  SystemClock clock;
  MemorySettings settings;
  auto decoder = std::make_unique<CLineDecoder>(host, clock, settings);
  decoder->ResetForReception();
  unsigned char block[2561] = {};
  for (int k = 0; k < 2560; ++k) block[k] = static_cast<unsigned char>(k % 1280 / 5);
  long allocations = 0;
  for (auto _ : state) {
    if (!host.receiving) {
      state.PauseTiming();
      decoder->ResetForReception();
      host.receiving = true;
      state.ResumeTiming();
    }
    const long before = AllocationsSoFar();
    decoder->Process(block, 2560);
    allocations += AllocationsSoFar() - before;
  }
  // 2560 pixels are one second of a reception at 120 lines a minute.
  state.counters["audio_s_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["allocations"] = static_cast<double>(allocations);
}
BENCHMARK(BM_LineDecoder)->UseRealTime();

template <class Chain>
void BM_ReceptionChain(benchmark::State& state) {
  Capture capture;
  Host host;
  SystemClock clock;
  MemorySettings settings;
  auto decoder = std::make_unique<CLineDecoder>(host, clock, settings);
  decoder->ResetForReception();
  auto demod = std::make_unique<Chain>(capture.sc, host, *decoder, false);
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
BENCHMARK_TEMPLATE(BM_ReceptionChain, ZeroCrossingChain)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_TEMPLATE(BM_ReceptionChain, EnhancedChain)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
