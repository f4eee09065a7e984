#pragma once
// The enhanced fax demodulator: a true FM discriminator for weak, noisy
// signals, beside the zero-crossing demodulator and interchangeable with it.
// It finds the fax's black and white tones itself (FaxTuner) and puts them
// on the line decoder's scale, wherever the receiver was tuned.
// The audio is mixed to complex baseband, low-pass filtered, its frequency
// taken from the phase it turns over a short lag, and every pixel is the
// mean frequency over that pixel's own samples (the share of a sample
// interval that a tick cuts off counted in proportion). Pixels leave on the same
// clock, in the same tone scale and in the same blocks of 2560 as from the
// zero-crossing demodulator, so the line decoder cannot tell them apart.
//
// Owned by reception control like the zero-crossing demodulator: PLL() on
// every reception tick while a fax reception runs, Reset() when one starts.

#include <optional>

#include "audio/CSoundIn.h"
#include "fax/CFaxDemodulator.h"
#include "fax/FaxHost.h"
#include "fax/PixelSink.h"
#include "fax/SpectrumSink.h"
#include "fax/enhanced/BasebandFilter.h"
#include "fax/enhanced/FaxTuner.h"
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
  // A pixel's tone counts as evidence of the tuning only when at least this
  // share of the audio's power (a tone of amplitude a: a^2 / 2 a sample)
  // came through the baseband filter as a steady turn: a fax in the band
  // brings about half, even at +3 dB a sixth, while noise over the whole
  // audio band, hum or a direct voltage bring next to nothing and must not
  // send the tuning looking elsewhere.
  static constexpr double kInBandShare = 0.1;
  // While the tuner hears the start tone's swing (FaxTuner::Swinging) no
  // pixel is pure white: the line decoder's phasing search counts pixels of
  // 3 and below. On a fading channel two paths of the start tone beat, and
  // their sum swings a hundred hertz and more past white, scattered over
  // the start tone's last seconds; the strict search adds up every white
  // pair it meets there and takes them for phasing, at a column of chance.
  static constexpr unsigned char kPalestInASwing = 4;

  // `timing` is the receiver's zero-crossing demodulator: its PixelStep()
  // (skew, speed, source clock, fudge) sets the pixel clock, so both chains
  // follow the same settings.
  CEnhancedFaxDemodulator(CSoundIn& sc, IFaxHost& host, IPixelSink& decoder,
                          const CFaxDemodulator& timing, ISpectrumSink* spectrum = nullptr,
                          double cutoffHz = kDefaultCutoffHz);
  CEnhancedFaxDemodulator(const CEnhancedFaxDemodulator&) = delete;
  CEnhancedFaxDemodulator& operator=(const CEnhancedFaxDemodulator&) = delete;

  void SetSpectrumSink(ISpectrumSink* spectrum) { spectrum_ = spectrum; }

  // Black and white found in the signal (the default), or given by hand;
  // takes effect with the next Reset().
  void SetTuning(const std::optional<enhancedfax::ToneScale>& manual);
  // The tone scale the pixels are on now, and whether it was found (or
  // given) rather than assumed.
  const enhancedfax::ToneScale& Tuning() const { return tuner_.Scale(); }
  bool TuningFound() const { return tuner_.Found(); }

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
  void SetWindow();
  void Demodulate(int sample);
  void EmitPixel();
  void PaleWhitesInASwing();
  void HandOnBlock();
  void Retune();

  CSoundIn& sc_;
  IFaxHost& host_;
  IPixelSink& decoder_;
  const CFaxDemodulator& timing_;
  ISpectrumSink* spectrum_;

  enhancedfax::Mixer mixer_;
  enhancedfax::ComplexLowPass lowPass_;
  enhancedfax::PhaseDiscriminator discriminator_;
  enhancedfax::PixelIntegrator integrator_;
  enhancedfax::FaxTuner tuner_;

  double detect_[kRingSize] = {};  // raw samples for the spectrum monitor
  int position_ = 0;
  double power_ = 0;   // of the audio since the last pixel
  double window_ = 0;  // samples before a tick that its pixel's mean covers
  double sampCount_ = 0;
  double nextSamp_ = 0;
  unsigned char block_[kBlockPixels + 1] = {};
  int outsize_ = 0;
  bool bReady_ = false;
};
