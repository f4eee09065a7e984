// Throughput of the capture conversion and cost of one spectrum transform.
// The conversion counter is audio seconds converted per wall-clock second.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <memory>
#include <vector>

#include "audio/CFFT.h"
#include "audio/CSoundIn.h"

namespace {

// Only the conversion is timed: each pass hands the same sine block to the capture with the clock
// stopped, then runs CheckBuffers on it.
void BM_CheckBuffers(benchmark::State& state) {
  SilentNotifier notifier;
  CSoundIn sound(notifier);
  // Reading /dev/null gives end of file at once, so the stream brings no audio of its own and the
  // blocks come from DeliverBlock alone.
  const int devNull = open("/dev/null", O_RDONLY);
  CaptureConfig config;
  config.kind = CaptureConfig::Kind::Stream;
  config.streamFd = devNull;
  config.paced = false;
  sound.Configure(config);
  if (!sound.Open()) {
    state.SkipWithError("could not open the capture");
    return;
  }
  std::vector<int16_t> frames(kFramesPerBlock);
  for (int i = 0; i < kFramesPerBlock; ++i) {
    // An amplitude of 20000 stays inside the int16_t range of ±32767, so the cast never overflows.
    frames[i] = static_cast<int16_t>(20000 * std::sin(i * 0.3));
  }
  for (auto _ : state) {
    state.PauseTiming();
    DeliverBlock(sound.datax, frames.data());
    state.ResumeTiming();
    benchmark::DoNotOptimize(sound.CheckBuffers());
  }
  const double audioSeconds = static_cast<double>(kFramesPerBlock) / kSampleRate;
  // kIsRate divides the total by the measured time, so the total must cover all iterations, not
  // one block.
  state.counters["audio_s_per_s"] =
      benchmark::Counter(audioSeconds * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
  sound.Close();
  close(devNull);
}
BENCHMARK(BM_CheckBuffers)->Unit(benchmark::kMicrosecond);

void BM_FFT16384(benchmark::State& state) {
  auto fft = std::make_unique<CFFT>();
  std::vector<double> input(kFftSize);
  // 0.448 radians a sample over 16384 points is 0.448 * 16384 / 2π ≈ 1168.2 cycles, hence index
  // 1168 below.
  for (unsigned i = 0; i < kFftSize; ++i) input[i] = 10000 * std::sin(i * 0.448);
  for (auto _ : state) {
    fft->DoFFT(input.data(), kFftSize);
    benchmark::DoNotOptimize(fft->RealBOut[1168]);
  }
}
BENCHMARK(BM_FFT16384)->Unit(benchmark::kMicrosecond);

}  // namespace
