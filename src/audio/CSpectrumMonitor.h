#pragma once
// The spectrum monitor of the "Frequency" window: the last 16384 demodulator
// samples, transformed every second block, drawn as red bars (one column per
// 21.533 Hz) with green markers at the fax tone scale's ends.

#include "audio/CFFT.h"
#include "common/Drawing.h"

class CSpectrumMonitor {
 public:
  explicit CSpectrumMonitor(CFFT& fft) : fft_(fft) {}

  // At the start of a reception.
  void Reset() { latch = 0; }

  // After each block of demodulated pixels. `detect` is the demodulator's
  // ring of kFftSize samples, `circbuffer` its current position.
  void Update(const double* detect, int circbuffer, IDrawSurface& surface);

  double fftB[kFftSize] = {};  // transform input, newest sample first
  int fftc = 0;                // read position while filling fftB
  int latch = 0;               // blocks since the last transform

 private:
  void TakeNewestSamples(const double* detect);
  void DrawBars(IDrawSurface& surface) const;
  static void DrawMarkers(IDrawSurface& surface);

  CFFT& fft_;
};
