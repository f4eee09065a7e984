// Straightening a full received chart: the estimate, the shear, both, and
// the PNG copy written beside it (encoding only; the file write is the
// disk's).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "SlantedChart.h"
#include "picture/PngWrite.h"
#include "picture/Straighten.h"

namespace {

// The chart received with a drift of 0.2 pixels a row, and with 2.8 (a
// sound card about 1,500 ppm off at 120/576).
const picture::RgbPicture& Slanted(int steep = 0) {
  static const picture::RgbPicture gentle = slanted::Received(slanted::Chart(1280, 2400), 0.2);
  static const picture::RgbPicture steepest = slanted::Received(slanted::Chart(1280, 2400), 2.8);
  return steep ? steepest : gentle;
}

void BM_Shear(benchmark::State& state) {
  picture::RgbPicture p = Slanted();
  for (auto _ : state) {
    picture::Shear(p, 0.2);
    benchmark::DoNotOptimize(p.Bytes());
  }
}
BENCHMARK(BM_Shear)->Unit(benchmark::kMillisecond);

// Argument 1: the steep chart.
void BM_EstimateSlant(benchmark::State& state) {
  const picture::RgbPicture& p = Slanted(static_cast<int>(state.range(0)));
  picture::SlantEstimate e;
  for (auto _ : state) {
    e = picture::EstimateSlant(p);
    benchmark::DoNotOptimize(e);
  }
  state.counters["drift"] = e.drift;
}
BENCHMARK(BM_EstimateSlant)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Straighten(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    picture::RgbPicture p = Slanted(static_cast<int>(state.range(0)));
    state.ResumeTiming();
    benchmark::DoNotOptimize(picture::Straighten(p));
  }
}
BENCHMARK(BM_Straighten)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_EncodeGreyPng(benchmark::State& state) {
  const picture::RgbPicture& p = Slanted();
  std::vector<uint8_t> png;
  std::string message;
  for (auto _ : state) {
    picture::EncodePng(p, {{picture::kPngTitle, "STATION"}}, png, message);
    benchmark::DoNotOptimize(png.data());
  }
  state.counters["bytes"] = static_cast<double>(png.size());
}
BENCHMARK(BM_EncodeGreyPng)->Unit(benchmark::kMillisecond);

}  // namespace
