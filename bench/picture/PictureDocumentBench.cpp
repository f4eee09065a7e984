// Every picture tool on a full 1280 x 2400 chart, undo copy included; each
// must stay well under 30 ms to feel instant.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "picture/PictureDocument.h"
#include "picture/TonalTools.h"

namespace {

using picture::PictureDocument;
using picture::RgbPicture;

// The benchmarks below share one pattern: each opens its own document on the same generated chart
// and times a single tool. Where a pass would spoil the input of the next, the picture is put back
// or prepared again with the clock stopped; the turns, FixBreak and Justify instead work on their
// own previous result.
constexpr int kWidth = 1280;
constexpr int kHeight = 2400;

// A grey chart with every value present and no long runs.
RgbPicture Chart() {
  RgbPicture p(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      // The product is shifted before it is added, and & 255 wraps the sum. At x = 100, y = 50:
      // 700 + 650 + (5000 >> 5 = 156) = 1506, which wraps to 226. The largest product, 1279 *
      // 2399, fits an int easily.
      const auto v = static_cast<uint8_t>((x * 7 + y * 13 + (x * y >> 5)) & 255);
      p.Set(x, y, {v, v, v});
    }
  }
  return p;
}

// Building the chart and opening it happen before the timed loops, so neither counts in a result.
PictureDocument OpenedChart() {
  PictureDocument doc;
  doc.Open(Chart());
  return doc;
}

void BM_SaveBuffer(benchmark::State& state) {
  PictureDocument doc = OpenedChart();
  for (auto _ : state) {
    doc.SaveBuffer();
    // SaveBuffer hands nothing back here to keep alive, so the clobber makes the compiler treat
    // its memory writes as seen.
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SaveBuffer)->Unit(benchmark::kMillisecond);

void BM_RestoreBuffer(benchmark::State& state) {
  PictureDocument doc = OpenedChart();
  for (auto _ : state) {
    state.PauseTiming();
    // A new copy is saved before every restore, so each timed call has one to take back.
    doc.SaveBuffer();
    state.ResumeTiming();
    benchmark::DoNotOptimize(doc.RestoreBuffer());
  }
}
BENCHMARK(BM_RestoreBuffer)->Unit(benchmark::kMillisecond);

void BM_PunchPalette(benchmark::State& state) {
  PictureDocument doc = OpenedChart();
  picture::Palette colour{};
  for (int i = 0; i < 256; ++i) {
    // Value 200, for example, becomes red 200, green 55, blue 100, clearly different from the grey
    // ramp's entry.
    colour[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i / 2)};
  }
  const picture::Palette grey = picture::GreyRampPalette();
  bool flip = false;
  for (auto _ : state) {
    // Alternating the palettes, colour first, means no pass asks for the one already applied by
    // the pass before.
    flip = !flip;
    benchmark::DoNotOptimize(doc.PunchPalette(flip ? colour : grey));
  }
}
BENCHMARK(BM_PunchPalette)->Unit(benchmark::kMillisecond);

void BM_CleanUp(benchmark::State& state) {
  PictureDocument doc = OpenedChart();
  const picture::Palette grey = picture::GreyRampPalette();
  for (auto _ : state) {
    state.PauseTiming();
    // The grey ramp is applied again before each pass, so that CleanUp does not run on its own
    // output.
    doc.PunchPalette(grey);
    state.ResumeTiming();
    benchmark::DoNotOptimize(doc.CleanUp());
  }
}
BENCHMARK(BM_CleanUp)->Unit(benchmark::kMillisecond);

void BM_Histeq(benchmark::State& state) {
  PictureDocument doc = OpenedChart();
  for (auto _ : state) {
    benchmark::DoNotOptimize(doc.Histeq());
    state.PauseTiming();
    // Takes back the equalisation, so the next pass starts from the chart and not from an already
    // equalised picture.
    doc.RestoreBuffer();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Histeq)->Unit(benchmark::kMillisecond);

void BM_TurnRight(benchmark::State& state) {
  PictureDocument doc = OpenedChart();
  // Quarter turns add up, so passes meet the picture alternately as 1280 x 2400 and 2400 x 1280.
  for (auto _ : state) benchmark::DoNotOptimize(doc.TurnRight());
}
BENCHMARK(BM_TurnRight)->Unit(benchmark::kMillisecond);

// After a tonal edit the first move also brings the grey map of the grey
// pixels up to date: the slowest case of a turn.
void BM_TurnRightAfterCleanUp(benchmark::State& state) {
  PictureDocument doc = OpenedChart();
  const picture::Palette grey = picture::GreyRampPalette();
  bool clean = false;
  for (auto _ : state) {
    state.PauseTiming();
    // Odd passes clean up and even ones apply the grey ramp, so an untimed tonal edit precedes
    // every timed turn.
    clean = !clean;
    if (clean) {
      doc.CleanUp();
    } else {
      doc.PunchPalette(grey);
    }
    state.ResumeTiming();
    benchmark::DoNotOptimize(doc.TurnRight());
  }
}
BENCHMARK(BM_TurnRightAfterCleanUp)->Unit(benchmark::kMillisecond);

void BM_TurnLeft(benchmark::State& state) {
  PictureDocument doc = OpenedChart();
  for (auto _ : state) benchmark::DoNotOptimize(doc.TurnLeft());
}
BENCHMARK(BM_TurnLeft)->Unit(benchmark::kMillisecond);

void BM_HalfTurn(benchmark::State& state) {
  PictureDocument doc = OpenedChart();
  for (auto _ : state) benchmark::DoNotOptimize(doc.HalfTurn());
}
BENCHMARK(BM_HalfTurn)->Unit(benchmark::kMillisecond);

void BM_TrimEdges(benchmark::State& state) {
  PictureDocument doc = OpenedChart();
  for (auto _ : state) {
    benchmark::DoNotOptimize(doc.TrimTo({100, 100, 1080, 2200}));
    state.PauseTiming();
    // Without this the second pass would trim a picture that is already smaller than the rectangle
    // expects.
    doc.RestoreBuffer();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_TrimEdges)->Unit(benchmark::kMillisecond);

void BM_TrimEnd(benchmark::State& state) {
  PictureDocument doc = OpenedChart();
  for (auto _ : state) {
    benchmark::DoNotOptimize(doc.TrimEnd(2000));
    state.PauseTiming();
    // The full 2400 rows are needed again, or later passes would have nothing left to cut at 2000.
    doc.RestoreBuffer();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_TrimEnd)->Unit(benchmark::kMillisecond);

void BM_FixBreak(benchmark::State& state) {
  PictureDocument doc = OpenedChart();
  // Both points lie in row 2300, ten columns apart.
  for (auto _ : state) benchmark::DoNotOptimize(doc.FixBreak({20, 2300}, {30, 2300}).changed);
}
BENCHMARK(BM_FixBreak)->Unit(benchmark::kMillisecond);

void BM_Justify(benchmark::State& state) {
  PictureDocument doc = OpenedChart();
  for (auto _ : state) benchmark::DoNotOptimize(doc.Justify(300));
}
BENCHMARK(BM_Justify)->Unit(benchmark::kMillisecond);

}  // namespace
