#include "fax/enhanced/CEnhancedFaxDemodulator.h"

#include <algorithm>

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

void CEnhancedFaxDemodulator::Reset() {
  mixer_.Reset();
  lowPass_.Reset();
  discriminator_.Reset();
  integrator_.Reset();
  std::fill(std::begin(detect_), std::end(detect_), 0.0);
  position_ = 0;
  sampCount_ = 0;
  nextSamp_ = 0;
  outsize_ = 0;
  bReady_ = false;
}

void CEnhancedFaxDemodulator::PLL() {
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

// Pixel n covers the samples between the clock's ticks n - 1 and n. The
// phase step of a sample spans the interval since the previous sample; the
// tick falls inside the interval of the sample that passes it, and the step
// is shared between the two pixels in proportion.
void CEnhancedFaxDemodulator::Demodulate(int sample) {
  const double x = sample;
  detect_[position_] = x;
  position_ = (position_ + 1) & (kRingSize - 1);
  const std::complex<double> turn = discriminator_.Step(lowPass_.Step(mixer_.Mix(x)));
  sampCount_ += 1;
  if (sampCount_ > nextSamp_) {
    const double before = std::clamp(nextSamp_ - (sampCount_ - 1), 0.0, 1.0);
    integrator_.Add(turn, before);
    EmitPixel();
    integrator_.Add(turn, 1.0 - before);
  } else {
    integrator_.Add(turn);
  }
}

void CEnhancedFaxDemodulator::EmitPixel() {
  block_[outsize_++] = enhancedfax::PixelValue(integrator_.TakeFrequency());
  nextSamp_ += timing_.PixelStep() / 1000000.0;
}

void CEnhancedFaxDemodulator::HandOnBlock() {
  decoder_.Process(block_, kBlockPixels);
  outsize_ = 0;
  if (spectrum_ != nullptr) spectrum_->AfterPixelBlock(detect_, position_);
}
