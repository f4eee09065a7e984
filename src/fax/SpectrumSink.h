#pragma once
// The spectrum monitor ("Frequency" window) as the fax demodulator sees it.

#include "audio/CSpectrumMonitor.h"
#include "common/Drawing.h"

class ISpectrumSink {
 public:
  virtual ~ISpectrumSink() = default;
  // Called after every block of 2560 pixels has been handed on. `samples` is
  // the demodulator's ring of the 16384 most recent raw samples (`detect`);
  // `position` is its ring position (`circbuffer`), the slot the next sample
  // will take, so samples[position - 1] is the newest.
  virtual void AfterPixelBlock(const double* samples, int position) = 0;
};

// Feeds the audio engine's spectrum monitor, drawing on `surface` while
// there is one (the window may be hidden).
class SpectrumMonitorSink : public ISpectrumSink {
 public:
  explicit SpectrumMonitorSink(CSpectrumMonitor& monitor, IDrawSurface* surface = nullptr)
      : monitor_(monitor), surface_(surface) {}
  void SetSurface(IDrawSurface* surface) { surface_ = surface; }
  void AfterPixelBlock(const double* samples, int position) override {
    if (surface_ != nullptr) monitor_.Update(samples, position, *surface_);
  }

 private:
  CSpectrumMonitor& monitor_;
  IDrawSurface* surface_;
};
