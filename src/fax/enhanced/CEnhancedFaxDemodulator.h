#pragma once
// The enhanced fax demodulator: a true FM discriminator for weak, noisy
// signals, beside the zero-crossing demodulator and interchangeable with it.
// The audio is mixed to complex baseband, low-pass filtered, its frequency
// taken from the phase it turns over a short lag, and every pixel is the
// mean frequency over that pixel's own samples (the share of a sample
// interval that a tick cuts off counted in proportion). Pixels leave on the same
// clock, in the same tone scale and in the same blocks of 2560 as from the
// zero-crossing demodulator, so the line decoder cannot tell them apart.
//
// Owned by reception control like the zero-crossing demodulator: PLL() on
// every reception tick while a fax reception runs, Reset() when one starts.

#include "audio/CSoundIn.h"
#include "fax/CFaxDemodulator.h"
#include "fax/FaxHost.h"
#include "fax/PixelSink.h"
#include "fax/SpectrumSink.h"
#include "fax/enhanced/BasebandFilter.h"
#include "fax/enhanced/PhaseDiscriminator.h"
#include "fax/enhanced/PixelIntegrator.h"

class CEnhancedFaxDemodulator {
 public:
  static constexpr int kRingSize = CFaxDemodulator::kRingSize;
  static constexpr int kBlockPixels = CFaxDemodulator::kBlockPixels;
  // The baseband filter's cut-off, chosen by measurement on generated
  // broadcasts at 120 lines a minute (the enhanced fax benchmark): at 700 Hz
  // (a lag of 16 samples) the clean picture matches the source chart, down
  // to its 1- and 2-column bars, as well as the zero-crossing chain's does;
  // 900 Hz is a little sharper but keeps 0.79 instead of 0.84 of the
  // picture at 0 dB, 600 Hz smears the finest bars.
  static constexpr double kDefaultCutoffHz = 700.0;

  // `timing` is the receiver's zero-crossing demodulator: its PixelStep()
  // (skew, speed, source clock, fudge) sets the pixel clock, so both chains
  // follow the same settings.
  CEnhancedFaxDemodulator(CSoundIn& sc, IFaxHost& host, IPixelSink& decoder,
                          const CFaxDemodulator& timing, ISpectrumSink* spectrum = nullptr,
                          double cutoffHz = kDefaultCutoffHz);
  CEnhancedFaxDemodulator(const CEnhancedFaxDemodulator&) = delete;
  CEnhancedFaxDemodulator& operator=(const CEnhancedFaxDemodulator&) = delete;

  void SetSpectrumSink(ISpectrumSink* spectrum) { spectrum_ = spectrum; }

  // A fax reception starts: the pixel clock, the filters and the block
  // start afresh; the last frequency carries over.
  void Reset();

  // Demodulates everything waiting in the sample ring, with the same checks
  // as the zero-crossing demodulator: nothing while no reception runs, a tick
  // that converts a capture block only marks the ring ready, a terminating
  // capture ends the reception.
  void PLL();

  // One sample (22,050 a second) from any source; a full block is handed on.
  void ProcessSample(int sample);

  // For tests and monitors.
  double SampleCount() const { return sampCount_; }
  double NextPixelTime() const { return nextSamp_; }
  double Frequency() const { return integrator_.LastFrequency(); }
  int PendingPixels() const { return outsize_; }
  bool Ready() const { return bReady_; }

 private:
  void Demodulate(int sample);
  void EmitPixel();
  void HandOnBlock();

  CSoundIn& sc_;
  IFaxHost& host_;
  IPixelSink& decoder_;
  const CFaxDemodulator& timing_;
  ISpectrumSink* spectrum_;

  enhancedfax::Mixer mixer_;
  enhancedfax::ComplexLowPass lowPass_;
  enhancedfax::PhaseDiscriminator discriminator_;
  enhancedfax::PixelIntegrator integrator_;

  double detect_[kRingSize] = {};  // raw samples for the spectrum monitor
  int position_ = 0;
  double sampCount_ = 0;
  double nextSamp_ = 0;
  unsigned char block_[kBlockPixels + 1] = {};
  int outsize_ = 0;
  bool bReady_ = false;
};
