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

const picture::RgbPicture& Slanted() {
  static const picture::RgbPicture p = slanted::Received(slanted::Chart(1280, 2400), 0.2);
  return p;
}

void BM_Shear(benchmark::State& state) {
  picture::RgbPicture p = Slanted();
  for (auto _ : state) {
    picture::Shear(p, 0.2);
    benchmark::DoNotOptimize(p.Bytes());
  }
}
BENCHMARK(BM_Shear)->Unit(benchmark::kMillisecond);

void BM_EstimateSlant(benchmark::State& state) {
  const picture::RgbPicture& p = Slanted();
  picture::SlantEstimate e;
  for (auto _ : state) {
    e = picture::EstimateSlant(p);
    benchmark::DoNotOptimize(e);
  }
  // The chart was received with a drift of 0.2 pixels a row.
  state.counters["drift"] = e.drift;
}
BENCHMARK(BM_EstimateSlant)->Unit(benchmark::kMillisecond);

void BM_Straighten(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    picture::RgbPicture p = Slanted();
    state.ResumeTiming();
    benchmark::DoNotOptimize(picture::Straighten(p));
  }
}
BENCHMARK(BM_Straighten)->Unit(benchmark::kMillisecond);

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
