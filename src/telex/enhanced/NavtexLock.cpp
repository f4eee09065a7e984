// Lock control of the enhanced NAVTEX decoder: the framing with the best
// average fit is taken once it stands clear of every other, followed when
// another framing overtakes it (a bit slip of the clock), and dropped when
// its fit falls to what noise gives. A dropped lock keeps its place in the
// bit stream: when the signal comes back within the ring's 80 s, decoding
// goes on from where it stopped, so a fade costs only the characters it
// really destroyed.
#include "telex/enhanced/EnhancedNavtexDecoder.h"
#include <algorithm>

namespace {
constexpr double kLockFit = 0.85;
constexpr double kLockLead = 0.04;
constexpr double kSwitchLead = 0.08;
constexpr double kUnlockFit = 0.8;
// A fresh lock decides the groups of this many bits before it too.
constexpr std::int64_t kStartBackBits = 16 * kSitorSlotPairBits;
// Realignment looks this many bits either way, over this many pairs either
// side of the character, and moves for this much better an average fit.
constexpr int kRealignBits = 2;
constexpr int kRealignPairs = 6;
constexpr double kRealignLead = 0.05;
// Whether a character lies amid a signal is judged from this many pairs on
// each side of it.
constexpr int kSidePairs = 3;
}  // namespace

void CEnhancedNavtexDecoder::UpdateLock() {
  int bestPolarity = 1, bestResidue = 0;
  double best = -1, second = -1;
  for (int polarity : {1, -1}) {
    for (int residue = 0; residue < kSitorSlotPairBits; ++residue) {
      const double fit = framing_.Fit(polarity, residue);
      if (fit > best) {
        second = best;
        best = fit;
        bestPolarity = polarity;
        bestResidue = residue;
      } else if (fit > second) {
        second = fit;
      }
    }
  }
  if (!locked_) {
    if (best > kLockFit && best - second > kLockLead) Lock(bestPolarity, bestResidue);
    return;
  }
  const double current = framing_.Fit(polarity_, residue_);
  if ((bestPolarity != polarity_ || bestResidue != residue_) && best > current + kSwitchLead)
    Lock(bestPolarity, bestResidue);
  else if (current < kUnlockFit)
    Unlock();
}

void CEnhancedNavtexDecoder::Lock(int polarity, int residue) {
  auto alignedAtOrBelow = [&](std::int64_t bit) {
    std::int64_t r = bit % kSitorSlotPairBits - residue;
    if (r < 0) r += kSitorSlotPairBits;
    return bit - r;
  };
  if (!continuous_) {
    const std::int64_t start = framing_.Bits() - 1 - kSitorRepeatBits - kStartBackBits;
    next_ = alignedAtOrBelow(start);
    while (!framing_.Holds(next_ - kSitorBits + 1)) next_ += kSitorSlotPairBits;
    shift_ = 0;
    lowerCase_ = false;
    heldLost_ = 0;
    leading_ = true;
    continuous_ = true;
  } else {
    // The nearest group end of the new framing to where decoding stands.
    next_ = alignedAtOrBelow(next_ + kSitorBits);
  }
  polarity_ = polarity;
  residue_ = residue;
  locked_ = true;
  ShowStatus(true);
}

// The framing of the characters about to be decided, checked against their
// neighbours on both sides: a clock that slipped a bit or two (in a fade,
// say) is followed from the character where it slipped, before the average
// fit of the whole framing has caught up.
double CEnhancedNavtexDecoder::Realign() {
  constexpr int kShifts = 2 * kRealignBits + 1;
  double sum[kShifts] = {}, before[kShifts] = {}, after[kShifts] = {};
  for (int shift = -kRealignBits; shift <= kRealignBits; ++shift) {
    for (int k = -kRealignPairs; k <= kRealignPairs; ++k) {
      const double fit = framing_.PairFit(next_ + shift + k * kSitorSlotPairBits, polarity_);
      if (k <= 0 && k >= -kSidePairs) before[shift + kRealignBits] += fit / (kSidePairs + 1);
      if (k >= 0 && k <= kSidePairs) after[shift + kRealignBits] += fit / (kSidePairs + 1);
      sum[shift + kRealignBits] += fit;
    }
  }
  auto around = [&](int shift) { return sum[shift + kRealignBits] / (2 * kRealignPairs + 1); };
  int best = 0;
  for (int shift = -kRealignBits; shift <= kRealignBits; ++shift)
    if (around(shift) > around(best)) best = shift;
  if (around(best) < around(0) + kRealignLead) best = 0;
  next_ += best;
  residue_ = static_cast<int>(next_ % kSitorSlotPairBits);
  // A signal that starts or ends here leaves one side's fit at noise level.
  return std::min(before[best + kRealignBits], after[best + kRealignBits]);
}

void CEnhancedNavtexDecoder::Unlock() {
  locked_ = false;
  ShowStatus(false);
}
