#pragma once
// Character framing of a SITOR-B bit stream from its code structure. Every
// bit is the possible end of a group; for each bit the group ending there is
// scored against all code words, and once the bit five slots (35 bits)
// later is in, the pair of them is scored as a DX/RX pair. How well the
// best hypothesis fits (its correlation over the sum of the 14 bits'
// magnitudes: 1 when every bit agrees) is averaged separately for each of
// the 14 bit positions of a DX/RX pair of slots and for both polarities.
// The right framing stands out by that average: a group at any other
// position, or with the tones the other way round, is no valid code word,
// and a DX group paired with anything but its own RX copy fits worse.
// Soft bits are kept for about 80 s, so that characters can be decided
// again after the framing has been found or has moved.

#include <array>
#include <cstdint>

#include "telex/enhanced/SitorSoftCode.h"

inline constexpr int kSitorSlotPairBits = 2 * kSitorBits;
inline constexpr int kSitorRepeatBits = 5 * kSitorBits;  // DX to RX copy

class CSitorFraming {
 public:
  static constexpr int kRingBits = 8192;

  void Reset();
  // One soft bit (positive for the higher tone), scaled to the noise.
  void Push(float soft);

  std::int64_t Bits() const { return count_; }
  // Whether bit `index` is still held.
  bool Holds(std::int64_t index) const {
    return index >= 0 && index < count_ && index > count_ - kRingBits;
  }
  // Average fit at DX group ends `residue` (mod 14) with `polarity` +1/-1.
  double Fit(int polarity, int residue) const { return fit_[polarity > 0 ? 0 : 1][residue]; }
  // The pair of groups ending at bit `dxEnd` and 35 bits later, decided with
  // the polarity given; the RX copy counts as unknown when it has not
  // arrived (or has fallen out of the ring).
  PairDecision Decide(std::int64_t dxEnd, int polarity) const;
  // How well the best hypothesis fits the pair of groups ending at `dxEnd`
  // and 35 bits later (1: every bit agrees); 0 when a group is not held.
  double PairFit(std::int64_t dxEnd, int polarity) const;

 private:
  static constexpr int kRingMask = kRingBits - 1;
  static constexpr int kScoreRing = 64;  // groups whose RX copy is still due
  void Group(std::int64_t end, CodeScores& scores) const;
  float Magnitude(std::int64_t dxEnd, std::int64_t rxEnd) const;

  std::array<float, kRingBits> bits_{};
  std::array<CodeScores, kScoreRing> scores_{};
  std::array<std::array<double, kSitorSlotPairBits>, 2> fit_{};
  std::int64_t count_ = 0;
};
