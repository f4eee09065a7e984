// Telex and NAVTEX reception throughput, in seconds of audio per second of
// wall time: the FSK demodulator with the telex decoder, and with the NAVTEX
// decoder, over a minute of generated broadcast with noise. Each run starts
// the reception afresh, so tone acquisition and the spectrum passes are
// included.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "audio/CFFT.h"
#include "audio/FramePair.h"
#include "common/NullDrawSurface.h"
#include "siggen/NavtexBroadcast.h"
#include "siggen/Renderer.h"
#include "siggen/TelexBroadcast.h"
#include "telex/TelexReceiver.h"

namespace {

constexpr double kSamplesPerSecond = 22050;

class Sinks : public ITelexCharSink, public ITelexStatusSink, public ITelexHost {
 public:
  void PutChar(unsigned char c) override { benchmark::DoNotOptimize(c); }
  void SetStatus(int, const std::string&) override {}
  void TerminateReception() override {}
};

// 44,100 frames a second become 22,050 samples, as the capture does it.
std::vector<int> Samples(const siggen::FrequencyPlan& plan) {
  siggen::RenderOptions options;
  options.snrDb = 20;
  const std::vector<std::int16_t> frames = siggen::RenderToVector(plan, options);
  std::vector<int> samples;
  samples.reserve(frames.size() / 2);
  for (std::size_t i = 0; i + 1 < frames.size(); i += 2)
    samples.push_back(MeanOfFramePair(frames[i], frames[i + 1]));
  return samples;
}

std::string Text(int characters) {
  const std::string words = "GALE WARNING SOUTHWEST 8 TO 9, VEERING WEST LATER. ";
  std::string text;
  while (static_cast<int>(text.size()) < characters) text += words;
  return text;
}

const std::vector<int>& TelexSamples() {
  static const std::vector<int> samples = [] {
    std::string error;
    auto broadcast = siggen::TelexBroadcast::Create({}, Text(390), error);  // about 60 s
    return Samples(*broadcast);
  }();
  return samples;
}

const std::vector<int>& NavtexSamples() {
  static const std::vector<int> samples = [] {
    std::string error;
    auto broadcast = siggen::NavtexBroadcast::Create({}, Text(380), error);  // about 60 s
    return Samples(*broadcast);
  }();
  return samples;
}

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// audio_s_per_s is measured on the wall clock; audio_s_per_cpu_s on this
// thread's processor time, which is what one free core would give when
// other programs share the machine.
void Run(benchmark::State& state, const std::vector<int>& samples, bool navtex) {
  CFFT fft;
  NullDrawSurface spectrum, scope;
  Sinks sinks;
  auto receiver = std::make_unique<CTelexReceiver>(fft, TelexSurfaces{spectrum, scope},
                                                   TelexSinks{sinks, sinks, sinks});
  double cpuSeconds = 0;
  for (auto _ : state) {
    const double cpuStart = ThreadCpuSeconds();
    if (navtex)
      receiver->StartNavtex(false);
    else
      receiver->StartTelex();
    for (int s : samples) receiver->ProcessSample(s);
    benchmark::DoNotOptimize(receiver->tlxbuffer().size());
    cpuSeconds += ThreadCpuSeconds() - cpuStart;
  }
  const double audioSeconds = samples.size() / kSamplesPerSecond;
  state.counters["audio_s_per_s"] = benchmark::Counter(
      audioSeconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["audio_s_per_cpu_s"] =
      audioSeconds * static_cast<double>(state.iterations()) / cpuSeconds;
  state.counters["chars"] = static_cast<double>(receiver->tlxbuffer().size());
}

void BM_FskDemodulatorAndTelexDecoder(benchmark::State& state) {
  Run(state, TelexSamples(), false);
}
void BM_FskDemodulatorAndNavtexDecoder(benchmark::State& state) {
  Run(state, NavtexSamples(), true);
}

}  // namespace

BENCHMARK(BM_FskDemodulatorAndTelexDecoder)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FskDemodulatorAndNavtexDecoder)->Unit(benchmark::kMillisecond)->UseRealTime();
