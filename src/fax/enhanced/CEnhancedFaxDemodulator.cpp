#include "fax/enhanced/CEnhancedFaxDemodulator.h"

#include <algorithm>

namespace {

// The share of a pixel's samples that its mean is taken over. At 60 and 90
// lines a minute a pixel lasts longer than half a cycle of the start tone
// for index 288 (675 Hz, 16.3 samples): a mean over the whole pixel would
// grey that tone out and the line decoder would never hear it. A mean over
// the pixel's last 120-lines-a-minute pixel's worth keeps it as sharp as
// the zero-crossing demodulator's readings at the ticks.
double IntegratedShare(const std::string& speed) {
  if (speed == "60") return 0.5;
  if (speed == "90") return 0.75;
  return 1.0;
}

}  // namespace

CEnhancedFaxDemodulator::CEnhancedFaxDemodulator(CSoundIn& sc, IFaxHost& host, IPixelSink& decoder,
                                                 const CFaxDemodulator& timing,
                                                 ISpectrumSink* spectrum, double cutoffHz)
    : sc_(sc),
      host_(host),
      decoder_(decoder),
      timing_(timing),
      spectrum_(spectrum),
      lowPass_(cutoffHz),
      discriminator_(enhancedfax::DecorrelationLag(cutoffHz)),
      integrator_(discriminator_.Lag()) {}

void CEnhancedFaxDemodulator::SetTuning(const std::optional<enhancedfax::ToneScale>& manual) {
  if (manual)
    tuner_.SetManual(*manual);
  else
    tuner_.SetAutomatic();
}

void CEnhancedFaxDemodulator::SetWindow() {
  window_ = timing_.PixelStep() / 1000000.0 * IntegratedShare(timing_.speed);
}

void CEnhancedFaxDemodulator::Reset() {
  SetWindow();
  tuner_.Reset();
  mixer_.SetCentre(tuner_.MixerHz());
  mixer_.Reset();
  lowPass_.Reset();
  discriminator_.Reset();
  integrator_.Reset();
  power_ = 0;
  std::fill(std::begin(detect_), std::end(detect_), 0.0);
  position_ = 0;
  sampCount_ = 0;
  nextSamp_ = 0;
  outsize_ = 0;
  bReady_ = false;
}

void CEnhancedFaxDemodulator::PLL() {
  SetWindow();
  for (;;) {
    if (!host_.IsReceiving()) return;
    if (sc_.CheckBuffers()) {
      bReady_ = true;
      return;
    }
    if (sc_.bTerminate) host_.TerminateReception();
    if (!bReady_ || !sc_.HasUnread()) return;
    while (outsize_ < kBlockPixels && sc_.HasUnread()) Demodulate(sc_.ReadSample());
    if (outsize_ == kBlockPixels) HandOnBlock();
  }
}

void CEnhancedFaxDemodulator::ProcessSample(int sample) {
  Demodulate(sample);
  if (outsize_ == kBlockPixels) HandOnBlock();
}

// Pixel n covers the samples between the clock's ticks n - 1 and n, or the
// last part of them (IntegratedShare). The phase step of a sample spans the
// interval since the previous sample; the tick falls inside the interval of
// the sample that passes it, and the step is shared between the two pixels
// in proportion.
void CEnhancedFaxDemodulator::Demodulate(int sample) {
  const double x = sample;
  power_ += x * x;
  detect_[position_] = x;
  position_ = (position_ + 1) & (kRingSize - 1);
  const std::complex<double> turn = discriminator_.Step(lowPass_.Step(mixer_.Mix(x)));
  sampCount_ += 1;
  if (sampCount_ > nextSamp_) {
    const double before = std::clamp(nextSamp_ - (sampCount_ - 1), 0.0, 1.0);
    integrator_.Add(turn, before);
    EmitPixel();
    if (sampCount_ > nextSamp_ - window_) integrator_.Add(turn, 1.0 - before);
  } else if (sampCount_ > nextSamp_ - window_) {
    integrator_.Add(turn);
  }
}

void CEnhancedFaxDemodulator::EmitPixel() {
  const double hz = integrator_.TakeFrequency(mixer_.CentreHz());
  if (integrator_.Heard() && integrator_.Strength() > kInBandShare * power_) tuner_.AddTone(hz);
  power_ = 0;
  block_[outsize_++] = enhancedfax::PixelValue(hz, tuner_.Scale());
  nextSamp_ += timing_.PixelStep() / 1000000.0;
}

// Between blocks, so that the line decoder sees a block on one scale.
void CEnhancedFaxDemodulator::Retune() {
  tuner_.EndOfBlock();
  if (tuner_.MixerHz() != mixer_.CentreHz()) mixer_.SetCentre(tuner_.MixerHz());
}

// The tuner's state is that of the block before, as for the scale.
void CEnhancedFaxDemodulator::PaleWhitesInASwing() {
  if (!tuner_.Swinging()) return;
  for (int k = 0; k < kBlockPixels; ++k) block_[k] = std::max(block_[k], kPalestInASwing);
}

void CEnhancedFaxDemodulator::HandOnBlock() {
  PaleWhitesInASwing();
  decoder_.Process(block_, kBlockPixels);
  outsize_ = 0;
  Retune();
  if (spectrum_ != nullptr) spectrum_->AfterPixelBlock(detect_, position_);
}
