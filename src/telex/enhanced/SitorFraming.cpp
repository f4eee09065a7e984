/*
 * Soft bits enter a ring through Push(), which scores the group ending at each bit, pairs it with
 * the one kSitorRepeatBits earlier and averages the pair's fit per polarity and residue. PairFit()
 * and Decide() rescore single places from the bit ring, leaving the averages alone.
 */
#include "telex/enhanced/SitorFraming.h"

#include <cmath>

namespace {
// Each DX/RX pair weighs in this much of its position's average fit: about
// 2 s of signal.
constexpr double kFitWeight = 1.0 / 16;
}  // namespace

void CSitorFraming::Reset() {
  bits_.fill(0);
  for (CodeScores& s : scores_) s = {};
  for (auto& f : fit_) f.fill(0);
  count_ = 0;
}

void CSitorFraming::Push(float soft) {
  bits_[count_ & kRingMask] = soft;
  const std::int64_t end = count_;
  ++count_;
  if (end + 1 < kSitorBits) return;
  CodeScores& rx = scores_[end % kScoreRing];
  Group(end, rx);
  const std::int64_t dxEnd = end - kSitorRepeatBits;
  if (dxEnd + 1 < kSitorBits) return;
  // Scored kSitorRepeatBits pushes ago, so kScoreRing must exceed that distance or rx would have
  // overwritten it.
  const CodeScores& dx = scores_[dxEnd % kScoreRing];
  const float magnitude = Magnitude(dxEnd, end);
  // Silence would divide by zero; the average stays as it was.
  if (!(magnitude > 0)) return;
  const int residue = static_cast<int>(dxEnd % kSitorSlotPairBits);
  for (int p = 0; p < 2; ++p) {
    const double fit = BestPairScore(dx, rx, p == 0 ? 1 : -1) / magnitude;
    // From zero, a steady fit of 1 gives 0.0625, then 0.121, and passes 0.85 at the 30th update.
    fit_[p][residue] += kFitWeight * (fit - fit_[p][residue]);
  }
}

float CSitorFraming::Magnitude(std::int64_t dxEnd, std::int64_t rxEnd) const {
  float magnitude = 0;
  for (int i = 0; i < kSitorBits; ++i)
    magnitude += std::fabs(bits_[(dxEnd - i) & kRingMask]) + std::fabs(bits_[(rxEnd - i) & kRingMask]);
  return magnitude;
}

double CSitorFraming::PairFit(std::int64_t dxEnd, int polarity) const {
  const std::int64_t rxEnd = dxEnd + kSitorRepeatBits;
  // Realign() probes pairs ahead that may not have arrived; they count as no fit.
  if (!Holds(dxEnd - kSitorBits + 1) || !Holds(rxEnd)) return 0;
  CodeScores dx, rx;
  Group(dxEnd, dx);
  Group(rxEnd, rx);
  const float magnitude = Magnitude(dxEnd, rxEnd);
  return magnitude > 0 ? BestPairScore(dx, rx, polarity) / magnitude : 0;
}

void CSitorFraming::Group(std::int64_t end, CodeScores& scores) const {
  SoftGroup group{};
  // A group not wholly held is scored as all zeros.
  if (Holds(end) && Holds(end - kSitorBits + 1)) {
    for (int i = 0; i < kSitorBits; ++i)
      group[i] = bits_[(end - kSitorBits + 1 + i) & kRingMask];
  }
  ScoreGroup(group, scores);
}

PairDecision CSitorFraming::Decide(std::int64_t dxEnd, int polarity) const {
  CodeScores dx, rx;
  Group(dxEnd, dx);
  Group(dxEnd + kSitorRepeatBits, rx);
  return DecidePair(dx, rx, polarity);
}
