// The enhanced NAVTEX and telex decoders' throughput, in seconds of audio
// per second of wall time (and of this thread's processor time), over about
// a minute of a generated broadcast at -6 dB; and the heap allocations each
// decoder makes while it runs (none are expected: everything, the telex
// decoder's audio ring included, is allocated when it is made). Each run
// starts the reception afresh, so tone acquisition (and for telex the rate
// search and the decoding again of the audio held meanwhile) is included.

#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "../fax/AllocationCounter.h"
#include "measure/NavtexRuns.h"
#include "siggen/NavtexBroadcast.h"
#include "siggen/TelexBroadcast.h"
#include "telex/enhanced/EnhancedNavtexDecoder.h"
#include "telex/enhanced/EnhancedTelexDecoder.h"

namespace {
constexpr double kSamplesPerSecond = 22050;

class Sinks : public ITelexCharSink, public ITelexStatusSink {
 public:
  void PutChar(unsigned char c) override { benchmark::DoNotOptimize(c); }
  void SetStatus(int, const std::string&) override {}
};

// About a minute of text in either mode at -6 dB.
template <class Broadcast>
std::vector<int> MinuteAtMinusSix(std::size_t characters) {
  const std::string words = "GALE WARNING SOUTHWEST 8 TO 9, VEERING WEST LATER. ";
  std::string text;
  while (text.size() < characters) text += words;
  std::string error;
  auto broadcast = Broadcast::Create({}, text, error);
  siggen::RenderOptions options;
  options.snrDb = -6;
  return measure::CaptureSamples(*broadcast, options);
}

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void StartNavtex(CEnhancedNavtexDecoder& decoder) { decoder.Reset(220.5); }
void StartTelex(CEnhancedTelexDecoder& decoder) { decoder.Reset(); }

template <class Decoder>
void DecodeRuns(benchmark::State& state, const std::vector<int>& samples,
                void (*start)(Decoder&)) {
  Sinks sinks;
  CTelexText text(sinks);
  auto decoder = std::make_unique<Decoder>(text, sinks);
  double cpuSeconds = 0;
  long allocations = 0;
  for (auto _ : state) {
    text.Clear();
    const double cpuStart = ThreadCpuSeconds();
    const long before = AllocationsSoFar();
    start(*decoder);
    for (int s : samples) decoder->ProcessSample(s);
    decoder->Flush();
    allocations += AllocationsSoFar() - before;
    cpuSeconds += ThreadCpuSeconds() - cpuStart;
    benchmark::DoNotOptimize(text.tlxbuffer.size());
  }
  const double audioSeconds = static_cast<double>(samples.size()) / kSamplesPerSecond;
  const double runs = static_cast<double>(state.iterations());
  state.counters["audio_s_per_s"] =
      benchmark::Counter(audioSeconds * runs, benchmark::Counter::kIsRate);
  state.counters["audio_s_per_cpu_s"] = audioSeconds * runs / cpuSeconds;
  state.counters["allocations_per_run"] = static_cast<double>(allocations) / runs;
  state.counters["chars"] = static_cast<double>(text.tlxbuffer.size());
}

void BM_EnhancedNavtexDecoder(benchmark::State& state) {
  static const std::vector<int> samples = MinuteAtMinusSix<siggen::NavtexBroadcast>(380);
  DecodeRuns(state, samples, &StartNavtex);
}

void BM_EnhancedTelexDecoder(benchmark::State& state) {
  static const std::vector<int> samples = MinuteAtMinusSix<siggen::TelexBroadcast>(400);
  DecodeRuns(state, samples, &StartTelex);
}
}  // namespace

BENCHMARK(BM_EnhancedNavtexDecoder)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EnhancedTelexDecoder)->Unit(benchmark::kMillisecond)->UseRealTime();
