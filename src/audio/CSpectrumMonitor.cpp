#include "audio/CSpectrumMonitor.h"

#include <cmath>

namespace {
constexpr int kBars = 200;       // bins 16, 32, ... 3184 at x = 0 ... 198
constexpr int kBinStep = 16;
constexpr int kBarBase = 67;
constexpr double kBarScale = 5e-6;
constexpr int kLowMarkerX = 72;   // about 1572 Hz, the black end of the tone scale
constexpr int kHighMarkerX = 108; // about 2347 Hz, the white end
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 255, 0};
}  // namespace

void CSpectrumMonitor::Update(const double* detect, int circbuffer, IDrawSurface& surface) {
  surface.DefaultPenAndBrush();
  surface.Rectangle(0, 0, 230, 100);
  fftc = circbuffer;
  latch += 1;
  // Between transforms the bars are redrawn from the last result.
  if (latch > 1) {
    TakeNewestSamples(detect);
    fft_.DoFFT(fftB, kFftSize);
    latch = 0;
  }
  DrawBars(surface);
  DrawMarkers(surface);
}

void CSpectrumMonitor::TakeNewestSamples(const double* detect) {
  for (unsigned k = 0; k < kFftSize; ++k) {
    fftB[k] = detect[fftc];
    fftc -= 1;
    if (fftc < 0) fftc = static_cast<int>(kFftSize) - 1;
  }
}

void CSpectrumMonitor::DrawBars(IDrawSurface& surface) const {
  surface.SetPen(kRed, 1);
  for (int i = 1; i < kBars; ++i) {
    const double re = fft_.RealBOut[kBinStep * i];
    const double im = fft_.ImagBOut[kBinStep * i];
    const int h = static_cast<int>(kBarScale * std::sqrt(re * re + im * im));
    surface.Line(i - 1, kBarBase, i - 1, kBarBase - h);
  }
}

void CSpectrumMonitor::DrawMarkers(IDrawSurface& surface) {
  surface.SetPen(kGreen, 1);
  surface.Line(kLowMarkerX, 88, kLowMarkerX, 0);
  surface.Line(kHighMarkerX, 88, kHighMarkerX, 0);
}
