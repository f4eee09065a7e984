// corvo-decode's speed in seconds of audio per second of wall time: the
// program itself on a 20-minute recording of four broadcasts received one
// after another, and the fax chain through reception control block by
// block (recording, capture blocks, sample ring, demodulator, line decoder,
// reception tick) with the allocations it makes.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "cli/HeadlessUi.h"
#include "common/Clock.h"
#include "common/MemorySettings.h"
#include "common/Notifier.h"
#include "common/SettingsKeys.h"
#include "reception/CReception.h"
#include "siggen/FaxBroadcast.h"
#include "siggen/Renderer.h"
#include "siggen/WavFileSink.h"

extern char** environ;

namespace {

constexpr double kBlockSeconds = 2.0;

// A grey ramp across each line with stripes down it, `lines` lines long.
siggen::GreyImage Chart(int lines) {
  siggen::GreyImage chart;
  chart.width = 1280;
  chart.height = lines;
  chart.pixels.resize(static_cast<std::size_t>(chart.width) * lines);
  for (int y = 0; y < lines; ++y)
    for (int x = 0; x < chart.width; ++x)
      chart.pixels[static_cast<std::size_t>(y) * chart.width + x] =
          static_cast<std::uint8_t>((x / 96 + y / 40) % 2 == 0 ? x / 5 : 255 - x / 5);
  return chart;
}

// Broadcasts at 120 lines a minute, index 576, written one after another
// into a WAV file in a folder of its own, made once per benchmark program.
class Recording {
 public:
  Recording(int broadcasts, int pictureLines) {
    std::string pattern = (std::filesystem::temp_directory_path() / "sg-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return;
    folder_ = pattern;
    path_ = (folder_ / "broadcasts.wav").string();
    siggen::WavFileSink sink;
    if (!sink.Open(path_, 44100)) return;
    const siggen::FaxBroadcast broadcast(siggen::FaxParameters{}, Chart(pictureLines));
    std::string error;
    for (int k = 0; k < broadcasts; ++k)
      if (!siggen::Render(broadcast, {}, sink, error)) return;
    if (!sink.Close()) return;
    seconds_ = broadcasts * broadcast.Duration();
  }
  ~Recording() {
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }
  Recording(const Recording&) = delete;
  Recording& operator=(const Recording&) = delete;

  bool Ready() const { return seconds_ > 0; }
  const std::string& Path() const { return path_; }
  double Seconds() const { return seconds_; }
  // An empty folder for the pictures of one run.
  std::string FreshOutFolder() const {
    const auto out = folder_ / "out";
    std::error_code ignored;
    std::filesystem::remove_all(out, ignored);
    std::filesystem::create_directory(out);
    return out.string();
  }

 private:
  std::filesystem::path folder_;
  std::string path_;
  double seconds_ = 0;
};

// Four broadcasts of five minutes: start tone, phasing, 500 lines, stop tone
// and black.
const Recording& TwentyMinutes() {
  static const Recording recording(4, 500);
  return recording;
}

// Runs corvo-decode with its standard output into `outFile`; its exit status.
int RunDecoder(const std::vector<std::string>& args, const std::string& outFile) {
  std::vector<char*> argv;
  const std::string program = SG_CORVO_DECODE;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The benchmarks' argument: 0 the standard demodulators, 1 the weak-signal
// ones, by their word on corvo-decode's command line and in the settings.
struct Demodulator {
  const char* word;
  const char* setting;
};
constexpr Demodulator kDemodulators[] = {{"standard", "STANDARD"}, {"enhanced", "ENHANCED"}};
const Demodulator& DemodulatorOf(const benchmark::State& state) {
  return kDemodulators[state.range(0) == 0 ? 0 : 1];
}

long PicturesIn(const std::string& folder) {
  long n = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    n += entry.path().extension() == ".dib";
  return n;
}

void BM_CorvoDecodeContinuous20Minutes(benchmark::State& state) {
  const Recording& recording = TwentyMinutes();
  if (!recording.Ready()) {
    state.SkipWithError("the recording could not be made");
    return;
  }
  long pictures = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::string out = recording.FreshOutFolder();
    state.ResumeTiming();
    const int status = RunDecoder({"fax", "--quiet", "--demodulator", DemodulatorOf(state).word,
                                   "--start", "continuous", "--out", out, recording.Path()},
                                  out + ".txt");
    state.PauseTiming();
    pictures = PicturesIn(out);
    state.ResumeTiming();
    if (status != 0) state.SkipWithError("corvo-decode failed");
  }
  if (pictures != 4) state.SkipWithError("not every broadcast was received");
  state.counters["audio_s"] = recording.Seconds();
  state.counters["audio_s_per_s"] = benchmark::Counter(
      recording.Seconds() * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["pictures"] = static_cast<double>(pictures);
}
BENCHMARK(BM_CorvoDecodeContinuous20Minutes)
    ->ArgName("enhanced")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

// Reception control as corvo-decode drives it, one capture block (2 s of
// audio) per iteration: a manual reception without the stop tone, so it
// runs until the recording ends, and then starts again from its beginning.
void BM_ReceptionControlPerBlock(benchmark::State& state) {
  static const Recording recording(1, 240);
  if (!recording.Ready()) {
    state.SkipWithError("the recording could not be made");
    return;
  }
  MemorySettings settings;
  settings.Write(keys::Wkstop, 0L);
  settings.Write(keys::Demodulator, DemodulatorOf(state).setting);
  SilentNotifier notifier;
  SystemClock clock;
  HeadlessUi ui(nullptr, false, [](const std::string&) {});
  auto reception = std::make_unique<CReception>(settings, notifier, clock, ui);
  reception->DefDir = recording.FreshOutFolder() + "/";
  CaptureConfig config;
  config.kind = CaptureConfig::Kind::File;
  config.filePath = recording.Path();
  config.paced = false;
  config.closeWaitMs = 0;
  auto restart = [&] {
    reception->OnFaxStopreceiving();
    reception->sc.Configure(config);  // the recording from its beginning
    reception->OnFaxReceivefax();
  };
  restart();
  long allocations = 0;
  for (auto _ : state) {
    long before = AllocationsSoFar();
    if (!reception->sc.PumpBlock()) {
      state.PauseTiming();
      restart();
      reception->sc.PumpBlock();
      before = AllocationsSoFar();
      state.ResumeTiming();
    }
    reception->OnTimer1();
    reception->OnTimer1();
    allocations += AllocationsSoFar() - before;
  }
  if (!reception->IsReceiving) state.SkipWithError("the reception ended early");
  state.counters["audio_s_per_s"] = benchmark::Counter(
      kBlockSeconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["allocations_per_block"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ReceptionControlPerBlock)
    ->ArgName("enhanced")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
