#include "telex/enhanced/TelexRateSearch.h"

#include <algorithm>
#include <cmath>

namespace {
// The average reaches back about 6 s once settled.
constexpr double kSettledWeight = 1.0 / 16384;
// A peak counts when it stands this far above the median over all lags,
// as a fraction of the correlation at lag 0 (noise alone stays under
// 0.03 once a second or two has been averaged).
constexpr double kClearPeak = 0.035;
constexpr double kConcludingPeak = 0.025;
constexpr std::int64_t kFewestSamples = 4096;  // decimated: 1.5 s
// Peaks this close to the highest one are taken as its equals: the first
// of them is the bit length, the others its multiples.
constexpr double kEqualPeak = 0.4;
// Passes in a row that must agree (within kAgree) before a rate is taken:
// about 1.9 s. Characters print only once a rate is taken, so it must be
// credible: in deep noise the first peak to stand out is often a false one
// (two thirds of the bit, say) that holds for a second and then gives way;
// the decoder keeps the audio meanwhile, so waiting costs nothing printed.
constexpr int kAgreeingPasses = 20;
constexpr double kAgree = 0.02;
// Once a rate is found, the peak wanders a little in the noise; only a
// move this large, held for kChangePasses in a row, is a new rate.
constexpr double kChange = 0.08;
constexpr int kChangePasses = 40;
// Bit lengths of the rates in common use (45.45, 50, 75 and 100 baud); an
// estimate this close to one is taken as that one, since the peak of an
// averaged correlation is broad.
constexpr double kCommonBits[] = {485.1, 441.0, 294.0, 220.5};
constexpr double kSnap = 0.05;
// A rate in none of those must hold this many times as long: in deep
// noise a false peak between them now and then holds for two seconds.
constexpr int kUncommonPasses = 3;

double Snapped(double bitLength) {
  for (double common : kCommonBits)
    if (std::fabs(bitLength / common - 1) < kSnap) return common;
  return bitLength;
}

bool Common(double bitLength) {
  for (double common : kCommonBits)
    if (bitLength == common) return true;
  return false;
}
}  // namespace

void CTelexRateSearch::Reset() {
  soft_.fill(0);
  edge_.fill(0);
  correlation_.fill(0);
  count_ = 0;
  phase_ = 0;
  meanEdge_ = power_ = 0;
  candidate_ = 0;
  agreeing_ = 0;
  found_ = fixed_;
  if (!fixed_) bitLength_ = 0;
}

void CTelexRateSearch::Fix(double bitLength) {
  fixed_ = bitLength > 0;
  Reset();
  if (fixed_) bitLength_ = std::clamp(bitLength, kShortestBit, kLongestBit);
}

bool CTelexRateSearch::Decimated(double soft) {
  const auto now = static_cast<int>(count_ & kMask);
  soft_[now] = soft;
  const double step = soft - soft_[(count_ - kEdgeSpan) & kMask];
  count_ += 1;
  const double weight = std::max(1.0 / static_cast<double>(count_), kSettledWeight);
  meanEdge_ += weight * (std::fabs(step) - meanEdge_);
  const double edge = std::fabs(step) - meanEdge_;
  edge_[now] = edge;
  power_ += weight * (edge * edge - power_);
  if (count_ > kMaxLag + kEdgeSpan) {
    for (int i = 0; i < kLags; ++i) {
      const double product = edge * edge_[(count_ - 1 - kMinLag - i) & kMask];
      correlation_[i] += weight * (product - correlation_[i]);
    }
  }
  if (count_ % kPassLength != 0) return false;
  return Pass(kClearPeak);
}

bool CTelexRateSearch::Conclude() { return !found_ && Pass(kConcludingPeak) && found_; }

bool CTelexRateSearch::Pass(double clearness) {
  if (count_ < kFewestSamples) return false;
  // A pass whose peak is not clear enough neither adds to the agreement
  // nor breaks it: in deep noise the right peak stands at the threshold
  // and dips under it every few passes.
  const double lag = Peak(clearness);
  if (lag <= 0) return false;
  const double length = Snapped(lag * kDecimation);
  agreeing_ = candidate_ > 0 && std::fabs(length / candidate_ - 1) < kAgree ? agreeing_ + 1 : 1;
  candidate_ = length;
  const bool concluding = clearness < kClearPeak;
  const int needed =
      (found_ ? kChangePasses : kAgreeingPasses) * (Common(length) ? 1 : kUncommonPasses);
  if (agreeing_ < needed && !concluding) return false;
  if (found_ && std::fabs(length / bitLength_ - 1) < kChange) return false;
  found_ = true;
  bitLength_ = std::clamp(length, kShortestBit * 0.98, kLongestBit);
  return true;
}

double CTelexRateSearch::Peak(double clearness) const {
  std::array<double, kLags> sorted = correlation_;
  std::nth_element(sorted.begin(), sorted.begin() + kLags / 2, sorted.end());
  const double median = sorted[kLags / 2];
  // Only lags up to the longest bit can be the first peak.
  const int firstLags = static_cast<int>(kLongestBit / kDecimation) + 2 - kMinLag;
  double highest = 0;
  for (int i = 0; i < firstLags; ++i) highest = std::max(highest, correlation_[i] - median);
  const double spread = power_;
  if (!(spread > 0) || highest < clearness * spread) return 0;
  const double least = median + kEqualPeak * highest;
  for (int i = 1; i + 1 < firstLags; ++i) {
    const double c = correlation_[i];
    if (c < least || c < correlation_[i - 1] || c < correlation_[i + 1]) continue;
    const double first = PeakBetween(i, i, least);
    const double twice = PeakBetween(static_cast<int>(1.85 * (kMinLag + i)) - kMinLag,
                                     static_cast<int>(2.15 * (kMinLag + i)) - kMinLag, least);
    return twice > 0 ? twice / 2 : first;
  }
  return 0;
}

double CTelexRateSearch::PeakBetween(int from, int to, double least) const {
  from = std::max(from, 1);
  to = std::min(to, kLags - 2);
  int best = -1;
  for (int i = from; i <= to; ++i) {
    const double c = correlation_[i];
    if (c >= least && c >= correlation_[i - 1] && c >= correlation_[i + 1] &&
        (best < 0 || c > correlation_[best]))
      best = i;
  }
  if (best < 0) return 0;
  // A parabola through the peak and its neighbours.
  const double left = correlation_[best - 1], c = correlation_[best], right = correlation_[best + 1];
  const double curvature = left - 2 * c + right;
  const double offset = curvature < 0 ? 0.5 * (left - right) / curvature : 0;
  return kMinLag + best + std::clamp(offset, -0.5, 0.5);
}
