#include "fax/CFaxDemodulator.h"

#include "fax/BandPassFilter.h"

namespace {
constexpr int kRingMask = CFaxDemodulator::kRingSize - 1;
constexpr int kClearedOnStart = 200;
}  // namespace

CFaxDemodulator::CFaxDemodulator(CSoundIn& sc, IFaxHost& host, IPixelSink& decoder,
                                 ISpectrumSink* spectrum)
    : sc_(sc), host_(host), decoder_(decoder), spectrum_(spectrum) {}

void CFaxDemodulator::ResetForReception() {
  circbuffer = 0;
  SampCount = 0;
  NextSamp = 0;
  NewPosZero = OldPosZero = NewNegZero = OldNegZero = 0;
  MinPeriod = 6.0;
  MaxPeriod = 19.0;
  SampFreq = 22050.0;
  bReady = false;
  outsize = 0;
  for (int k = 0; k < kClearedOnStart; ++k) detect[k] = detout[k] = 0;
}

// Between two pixel blocks nothing but a new capture block can change what
// the checks find, and a block converted a little later lands in the ring
// behind the same unread samples; so the checks run once per stretch of
// samples, not once per sample, with the same result.
void CFaxDemodulator::PLL() {
  speedFactor_ = SpeedFactorOf(speed);
  for (;;) {
    if (!host_.IsReceiving()) return;
    if (sc_.CheckBuffers()) {
      bReady = true;
      return;
    }
    if (sc_.bTerminate) host_.TerminateReception();
    if (!bReady || !sc_.HasUnread()) return;
    while (outsize < kBlockPixels && sc_.HasUnread()) Demodulate(sc_.ReadSample());
    if (outsize == kBlockPixels) HandOnBlock();
  }
}

CFaxDemodulator::SpeedFactor CFaxDemodulator::SpeedFactorOf(const std::string& lpm) {
  if (lpm == "60") return SpeedFactor::Double;
  if (lpm == "90") return SpeedFactor::FourThirds;
  return SpeedFactor::One;
}

void CFaxDemodulator::Demodulate(int sample) {
  const int c = circbuffer;
  const double x = sample;
  detect[c] = x;
  const double y = bandpass::Step(detect, detout, c, kRingMask);
  detout[c] = y;

  const int p = (c - 1) & kRingMask;
  const double prev = bFilter ? detout[p] : detect[p];
  const double cur = bFilter ? y : x;
  SampCount += 1;
  if (prev < 0 && cur >= 0) {
    TakeCrossing(NewPosZero, OldPosZero, prev, cur);
  } else if (prev > 0 && cur <= 0) {
    TakeCrossing(NewNegZero, OldNegZero, prev, cur);
  }
  if (SampCount > NextSamp) EmitPixel();
  circbuffer = (c + 1) & kRingMask;
}

// One period is the distance between two crossings of the same direction,
// each interpolated linearly between the samples on either side of zero.
void CFaxDemodulator::TakeCrossing(double& newZero, double& oldZero, double prev, double cur) {
  const double t = SampCount - prev / (cur - prev);
  oldZero = newZero;
  newZero = t;
  const double period = t - oldZero;
  if (MinPeriod < period && period < MaxPeriod) NewFreq = SampFreq / period;
}

// The tone value g is truncated before it is taken from 255, so a 1600 Hz
// tone whose estimate jitters a little above 1600 still gives 255.
void CFaxDemodulator::EmitPixel() {
  double g = (NewFreq - 1600) / 3.125;
  if (g < 0) g = 0;
  if (g > 255) g = 255;
  abIn[outsize++] = static_cast<unsigned char>(255 - static_cast<int>(g));
  NextSamp += StepFor(speedFactor_) / 1000000.0;
}

// The demodulator's USB sound card runs about 0.69 % fast and "SSkew" is
// calibrated to it; the capture object says how far other sources differ.
float CFaxDemodulator::PixelStep() const { return StepFor(SpeedFactorOf(speed)); }

float CFaxDemodulator::StepFor(SpeedFactor factor) const {
  float step = static_cast<float>(static_cast<long>(skew) + sc_.ClockOffset() - fudge);
  if (factor == SpeedFactor::Double) step = step * 2.0f;
  if (factor == SpeedFactor::FourThirds) {
    step = step * 4.0f;
    step = step / 3.0f;
  }
  return step;
}

void CFaxDemodulator::HandOnBlock() {
  decoder_.Process(abIn, kBlockPixels);
  outsize = 0;
  if (spectrum_ != nullptr) spectrum_->AfterPixelBlock(detect, circbuffer);
}
