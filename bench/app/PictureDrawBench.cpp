// A picture window's repaint of a full 1280 x 2400 chart into a 1600 x 1200
// window-sized bitmap, at 0.8 (one zoom-out step), natural size and x2.
// The toolkit needs a display: run under xvfb-run -a.

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/init.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "app/picture/PictureDrawing.h"

namespace {

constexpr int kWidth = 1280, kHeight = 2400;
constexpr int kClientWidth = 1600, kClientHeight = 1200;

bool ToolkitUp() {
  static const bool up = [] {
    static int argc = 1;
    static char name[] = "bench_picture_draw";
    static char* argv[] = {name, nullptr};
    // A GUI application object, so that the toolkit opens the display.
    wxApp::SetInstance(new wxApp);
    return wxEntryStart(argc, argv) && wxTheApp->CallOnInit();
  }();
  return up;
}

const std::vector<uint8_t>& Chart() {
  static const std::vector<uint8_t> bytes = [] {
    std::vector<uint8_t> b(static_cast<size_t>(kWidth) * kHeight * 3);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const auto g = static_cast<uint8_t>((x * 7 + y * 3) & 0xff);
        uint8_t* p = &b[(static_cast<size_t>(y) * kWidth + x) * 3];
        p[0] = p[1] = p[2] = g;
      }
    return b;
  }();
  return bytes;
}

PictureBytes Picture() {
  return {Chart().data(), kWidth, kHeight};
}

// The window scrolled to the middle of the displayed picture.
wxRect Window(double scale) {
  const wxSize shown = DisplayedSize(Picture(), scale, scale);
  return {std::max(0, (shown.x - kClientWidth) / 2), std::max(0, (shown.y - kClientHeight) / 2),
          kClientWidth, kClientHeight};
}

void CutRepaint(benchmark::State& state, double scale) {
  if (!ToolkitUp()) {
    state.SkipWithError("no display");
    return;
  }
  wxBitmap window(kClientWidth, kClientHeight);
  wxMemoryDC dc(window);
  const wxRect area = Window(scale);
  dc.SetDeviceOrigin(-area.x, -area.y);
  for (auto _ : state) DrawPictureCut(dc, Picture(), scale, scale, area);
}

void BM_RepaintMagnified2(benchmark::State& state) {
  CutRepaint(state, 2.0);
}
BENCHMARK(BM_RepaintMagnified2)->Unit(benchmark::kMillisecond);

void BM_RepaintNatural(benchmark::State& state) {
  CutRepaint(state, 1.0);
}
BENCHMARK(BM_RepaintNatural)->Unit(benchmark::kMillisecond);

// Reduced: the first repaint after a zoom or an edit scales the whole
// picture once (`fresh`), the ones after only copy from the kept bitmap.
void ReducedRepaint(benchmark::State& state, bool fresh) {
  if (!ToolkitUp()) {
    state.SkipWithError("no display");
    return;
  }
  constexpr double scale = 0.8;
  wxBitmap window(kClientWidth, kClientHeight);
  wxMemoryDC dc(window);
  const wxRect area = Window(scale);
  dc.SetDeviceOrigin(-area.x, -area.y);
  ReducedPictureCache cache;
  unsigned long version = 1;
  for (auto _ : state) {
    if (fresh) ++version;
    cache.Draw(dc, Picture(), scale, scale, version, area);
  }
}

void BM_RepaintReduced08AfterEdit(benchmark::State& state) {
  ReducedRepaint(state, true);
}
BENCHMARK(BM_RepaintReduced08AfterEdit)->Unit(benchmark::kMillisecond);

void BM_RepaintReduced08Scrolled(benchmark::State& state) {
  ReducedRepaint(state, false);
}
BENCHMARK(BM_RepaintReduced08Scrolled)->Unit(benchmark::kMillisecond);

}  // namespace
