// The palette editor's work on every slider step: the palette rebuilt, the
// 256 x 30 display repainted and the nine colours stored. The picture's
// recolour is throttled and measured with the document.

#include <benchmark/benchmark.h>

#include "common/MemorySettings.h"
#include "picture/PaletteBuilder.h"
#include "picture/PaletteEditorModel.h"
#include "picture/PaletteFile.h"

namespace {

using namespace picture;

void BM_ChangePalette(benchmark::State& state) {
  Palette palette{};
  PaletteLocks locks{};
  Palette lockColours{};
  for (int i = 40; i < 60; ++i) locks[i] = true;
  int ref = 0;
  for (auto _ : state) {
    ChangePalette(palette, false, locks, lockColours, ref, 128, {255, 0, 0}, {0, 255, 0},
                  {0, 0, 255});
    ref = (ref + 1) & 0xFF;
    benchmark::DoNotOptimize(palette);
  }
}
BENCHMARK(BM_ChangePalette);

void BM_PaintPaletteStrip(benchmark::State& state) {
  Palette palette{};
  SetGreyRamp(palette);
  RgbPicture strip;
  for (auto _ : state) {
    PaintPaletteStrip(palette, 30, strip);
    benchmark::DoNotOptimize(strip.Bytes());
  }
}
BENCHMARK(BM_PaintPaletteStrip);

// One colour slider step as the dialog does it: colours stored and read
// back, the palette rebuilt and the display repainted.
void BM_SliderStep(benchmark::State& state) {
  MemorySettings settings;
  PaletteEditorModel model;
  Palette palette{};
  RgbPicture strip;
  model.Init(palette, settings);
  int v = 0;
  for (auto _ : state) {
    model.start.red = static_cast<uint8_t>(v++);
    model.StoreColours(settings);
    model.Build(palette);
    PaintPaletteStrip(palette, 30, strip);
    benchmark::DoNotOptimize(strip.Bytes());
  }
}
BENCHMARK(BM_SliderStep);

void BM_ParsePaletteText(benchmark::State& state) {
  Palette palette{};
  SetGreyRamp(palette);
  const std::string text = FormatPaletteText(palette);
  for (auto _ : state) {
    ParsePaletteText(text, palette);
    benchmark::DoNotOptimize(palette);
  }
}
BENCHMARK(BM_ParsePaletteText);

}  // namespace
