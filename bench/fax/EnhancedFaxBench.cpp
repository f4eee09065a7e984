// The picture scores of both fax chains on a generated broadcast in white
// noise, as counters. (Their throughput is measured by fax_bench.)

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <numbers>
#include <vector>

#include "audio/CSoundIn.h"
#include "common/Clock.h"
#include "common/MemorySettings.h"
#include "fax/CFaxDemodulator.h"
#include "fax/CLineDecoder.h"
#include "fax/enhanced/CEnhancedFaxDemodulator.h"
#include "measure/FaxChainRun.h"
#include "siggen/Renderer.h"

namespace {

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
