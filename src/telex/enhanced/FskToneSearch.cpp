#include "telex/enhanced/FskToneSearch.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
// Each pass weighs in this much of the average: about 1.5 s of memory.
constexpr double kAverageWeight = 1.0 / 16;
// A pair is taken as found when its weaker tone's band holds this many
// times the noise floor's power; noise alone rarely exceeds 1.5.
constexpr double kFoundContrast = 1.9;
}  // namespace

CFskToneSearch::CFskToneSearch() : fft_(std::make_unique<CFFT>()) {
  for (int i = 0; i < kFftLength; ++i)
    window_[i] = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * i / kFftLength);
  Configure({}, 22050);
}

void CFskToneSearch::Configure(const FskSearchRange& range, double sampleRate) {
  range_ = range;
  binHz_ = sampleRate / kFftLength;
  halfBand_ = std::max(1, static_cast<int>(std::lround(0.45 * range.baud / binHz_)));
  firstBin_ = std::clamp(static_cast<int>(range.lowestHz / binHz_), halfBand_ + 1, kBins - 2);
  lastBin_ = std::clamp(static_cast<int>(range.highestHz / binHz_), firstBin_ + 1,
                        kBins - halfBand_ - 2);
  minShift_ = std::max(1, static_cast<int>(std::floor(range.minShiftHz / binHz_)));
  maxShift_ = std::max(minShift_, static_cast<int>(std::ceil(range.maxShiftHz / binHz_)));
  Reset();
}

void CFskToneSearch::Reset() {
  filled_ = 0;
  passes_ = 0;
  power_.fill(0);
  result_ = {};
}

void CFskToneSearch::Pass() {
  Average();
  cumulative_[0] = 0;
  for (int i = 0; i < kBins; ++i) cumulative_[i + 1] = cumulative_[i] + power_[i];
  const double floor = NoiseFloor() * (2 * halfBand_ + 1);
  double best = -1;
  int bestLower = 0, bestShift = 0;
  for (int lower = firstBin_; lower + minShift_ <= lastBin_; ++lower) {
    const double a = Band(lower);
    for (int shift = minShift_; shift <= maxShift_ && lower + shift <= lastBin_; ++shift) {
      const double weaker = std::min(a, Band(lower + shift));
      if (weaker > best) {
        best = weaker;
        bestLower = lower;
        bestShift = shift;
      }
    }
  }
  result_.contrast = floor > 0 ? best / floor : 0;
  result_.found = result_.contrast > kFoundContrast;
  result_.lowerHz = Centroid(bestLower) * binHz_;
  result_.higherHz = Centroid(bestLower + bestShift) * binHz_;
}

void CFskToneSearch::Average() {
  for (int i = 0; i < kFftLength; ++i) windowed_[i] = block_[i] * window_[i];
  fft_->DoFFT(windowed_.data(), kFftLength);
  const double weight = passes_ == 0 ? 1.0 : kAverageWeight;
  passes_ += 1;
  for (int i = 0; i < kBins; ++i) {
    const double re = fft_->RealBOut[i], im = fft_->ImagBOut[i];
    power_[i] += weight * (re * re + im * im - power_[i]);
  }
}

double CFskToneSearch::Band(int centre) const {
  return cumulative_[centre + halfBand_ + 1] - cumulative_[centre - halfBand_];
}

// The power-weighted mean bin around `centre`, the floor taken off so the
// noise does not drag the estimate towards the middle of the band.
double CFskToneSearch::Centroid(int centre) const {
  double sum = 0, moment = 0;
  for (int i = centre - halfBand_; i <= centre + halfBand_; ++i) {
    const double p = std::max(0.0, power_[i] - binFloor_);
    sum += p;
    moment += p * i;
  }
  return sum > 0 ? moment / sum : centre;
}

// The median bin power of the searched range: the FSK signal fills only a
// small part of it.
double CFskToneSearch::NoiseFloor() {
  const int count = lastBin_ - firstBin_ + 1;
  std::copy(power_.begin() + firstBin_, power_.begin() + lastBin_ + 1, sorted_.begin());
  std::nth_element(sorted_.begin(), sorted_.begin() + count / 2, sorted_.begin() + count);
  binFloor_ = sorted_[static_cast<std::size_t>(count / 2)];
  return binFloor_;
}

bool FskPairConfirmation::Confirm(const FskTonePair& pair) {
  if (!pair.found) return false;
  const bool agrees = passes_ > 0 && std::fabs(pair.lowerHz - lowerHz_) < kAgreeHz &&
                      std::fabs(pair.higherHz - higherHz_) < kAgreeHz;
  passes_ = agrees ? passes_ + 1 : 1;
  lowerHz_ = pair.lowerHz;
  higherHz_ = pair.higherHz;
  return passes_ >= kPasses;
}
