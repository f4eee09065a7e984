#include "fax/enhanced/ToneHistogram.h"

#include <algorithm>
#include <cmath>

namespace enhancedfax {
namespace {

constexpr int kSmoothBins = 2;  // either side: peaks are judged over 50 Hz
constexpr int kPeakBins = 3;    // either side: a peak's tone is the mean over 70 Hz
// Fewer tones than this (about a fifth of a second) say nothing.
constexpr double kFewestTones = 500.0;
// A peak holds at least this share of all tones within 50 Hz...
constexpr double kPeakShare = 0.02;
// ... and the valley between black and white falls below this share of
// the smaller peak: a smooth hump of noise has no valley.
constexpr double kValleyDepth = 0.5;

// A swing between two tones dwells at its ends, so its middle holds fewer
// tones than its sides; one tone in noise is heard most often in the middle.
constexpr double kSwingDip = 0.85;
// ... and spends about as long at either end: phasing, mostly black with a
// short white pulse, is no swing about the middle of its tones.
constexpr double kSwingImbalance = 0.25;

double BinCentreHz(int bin) {
  return ToneHistogram::kLowestHz + (bin + 0.5) * ToneHistogram::kBinHz;
}

int BinOf(double hz) {
  const int bin = static_cast<int>((hz - ToneHistogram::kLowestHz) / ToneHistogram::kBinHz);
  return std::clamp(bin, 0, ToneHistogram::kBins - 1);
}

}  // namespace

void ToneHistogram::Decay(double keep) {
  for (double& c : counts_) c *= keep;
  for (double& s : sums_) s *= keep;
}

double ToneHistogram::Total() const {
  double total = 0;
  for (double c : counts_) total += c;
  return total;
}

double ToneHistogram::Smoothed(int bin) const {
  double sum = 0;
  for (int k = std::max(0, bin - kSmoothBins); k <= std::min(kBins - 1, bin + kSmoothBins); ++k)
    sum += counts_[static_cast<std::size_t>(k)];
  return sum;
}

double ToneHistogram::PeakHz(int bin) const {
  double weight = 0, sum = 0;
  for (int k = std::max(0, bin - kPeakBins); k <= std::min(kBins - 1, bin + kPeakBins); ++k) {
    weight += counts_[static_cast<std::size_t>(k)];
    sum += sums_[static_cast<std::size_t>(k)];
  }
  return sum / weight;
}

std::optional<ToneScale> ToneHistogram::Tuning(double mixerHz) const {
  const double total = Total();
  if (total < kFewestTones) return std::nullopt;
  std::array<double, kBins> smoothed{};
  for (int k = 0; k < kBins; ++k) smoothed[static_cast<std::size_t>(k)] = Smoothed(k);
  auto isPeak = [&](int k) {
    const double s = smoothed[static_cast<std::size_t>(k)];
    return s >= kPeakShare * total && (k == 0 || s > smoothed[static_cast<std::size_t>(k - 1)]) &&
           (k == kBins - 1 || s >= smoothed[static_cast<std::size_t>(k + 1)]);
  };
  int black = -1, white = -1;
  for (int k = 0; k < kBins && black < 0; ++k)
    if (isPeak(k)) black = k;
  for (int k = kBins - 1; k > black && white < 0; --k)
    if (isPeak(k)) white = k;
  if (black < 0 || white < 0) return std::nullopt;
  const auto first = smoothed.begin() + black, last = smoothed.begin() + white;
  const double valley = *std::min_element(first, last);
  if (valley >= kValleyDepth * std::min(*first, *last)) return std::nullopt;
  const ToneScale found{PeakHz(black), PeakHz(white)};
  const double shift = found.whiteHz - found.blackHz;
  if (shift < kNarrowestShiftHz || shift > kWidestShiftHz) return std::nullopt;
  if (mixerHz - found.blackHz > kFurthestFromMixerHz) return std::nullopt;
  if (found.whiteHz - mixerHz > kFurthestFromMixerHz) return std::nullopt;
  return found;
}

double ToneHistogram::Percentile(double share, double total) const {
  double below = 0;
  for (int k = 0; k < kBins; ++k) {
    below += counts_[static_cast<std::size_t>(k)];
    if (below >= share * total) return BinCentreHz(k);
  }
  return BinCentreHz(kBins - 1);
}

std::optional<double> ToneHistogram::MidRange() const {
  const double total = Total();
  if (total < kFewestTones) return std::nullopt;
  const double low = Percentile(0.02, total), high = Percentile(0.98, total);
  if (high - low < kNarrowestSwingHz || high - low > kWidestShiftHz) return std::nullopt;
  const double middle = (low + high) / 2;
  const double sides =
      std::min(Smoothed(BinOf(Percentile(0.1, total))), Smoothed(BinOf(Percentile(0.9, total))));
  if (Smoothed(BinOf(middle)) >= kSwingDip * sides) return std::nullopt;
  double below = 0;
  for (int k = 0; k < BinOf(middle); ++k) below += counts_[static_cast<std::size_t>(k)];
  if (std::abs(below / total - 0.5) > kSwingImbalance) return std::nullopt;
  return middle;
}

double ToneHistogram::ShareFarFrom(double mixerHz) const {
  const double total = Total();
  if (total <= 0) return 0;
  double far = 0;
  for (int k = 0; k < kBins; ++k)
    if (std::abs(BinCentreHz(k) - mixerHz) > kNearEdgeHz)
      far += counts_[static_cast<std::size_t>(k)];
  return far / total;
}

}  // namespace enhancedfax
