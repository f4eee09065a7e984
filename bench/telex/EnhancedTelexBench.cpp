// Enhanced telex decoder throughput, in seconds of audio per second of
// wall time (and of this thread's processor time), over a minute of a
// generated 50 baud broadcast at -6 dB; and the heap allocations the
// decoder makes while it runs (none are expected: the audio ring and all
// else are allocated when it is made). Each run starts the reception
// afresh, so tone acquisition, the rate search and the decoding again of
// the audio held meanwhile are included.

#include <benchmark/benchmark.h>

#include <ctime>
#include <string>
#include <vector>

#include "../fax/AllocationCounter.h"
#include "measure/NavtexRuns.h"
#include "siggen/TelexBroadcast.h"
#include "telex/enhanced/EnhancedTelexDecoder.h"

namespace {
constexpr double kSamplesPerSecond = 22050;

class Sinks : public ITelexCharSink, public ITelexStatusSink {
 public:
  void PutChar(unsigned char c) override { benchmark::DoNotOptimize(c); }
  void SetStatus(int, const std::string&) override {}
};

const std::vector<int>& Samples() {
  static const std::vector<int> samples = [] {
    const std::string words = "GALE WARNING SOUTHWEST 8 TO 9, VEERING WEST LATER. ";
    std::string text;
    while (text.size() < 400) text += words;  // about 60 s at 50 baud
    std::string error;
    auto broadcast = siggen::TelexBroadcast::Create({}, text, error);
    siggen::RenderOptions options;
    options.snrDb = -6;
    return measure::CaptureSamples(*broadcast, options);
  }();
  return samples;
}

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_EnhancedTelexDecoder(benchmark::State& state) {
  const std::vector<int>& samples = Samples();
  Sinks sinks;
  CTelexText text(sinks);
  auto decoder = std::make_unique<CEnhancedTelexDecoder>(text, sinks);
  double cpuSeconds = 0;
  long allocations = 0;
  for (auto _ : state) {
    text.Clear();
    const double cpuStart = ThreadCpuSeconds();
    const long before = AllocationsSoFar();
    decoder->Reset();
    for (int s : samples) decoder->ProcessSample(s);
    decoder->Flush();
    allocations += AllocationsSoFar() - before;
    cpuSeconds += ThreadCpuSeconds() - cpuStart;
    benchmark::DoNotOptimize(text.tlxbuffer.size());
  }
  const double audioSeconds = static_cast<double>(samples.size()) / kSamplesPerSecond;
  const double runs = static_cast<double>(state.iterations());
  state.counters["audio_s_per_s"] = benchmark::Counter(audioSeconds * runs, benchmark::Counter::kIsRate);
  state.counters["audio_s_per_cpu_s"] = audioSeconds * runs / cpuSeconds;
  state.counters["allocations_per_run"] = static_cast<double>(allocations) / runs;
  state.counters["chars"] = static_cast<double>(text.tlxbuffer.size());
}
}  // namespace

BENCHMARK(BM_EnhancedTelexDecoder)->Unit(benchmark::kMillisecond)->UseRealTime();
