#include "telex/enhanced/StartStopFraming.h"

#include <algorithm>
#include <cmath>

namespace {
// The tone levels average over about this many bits once settled.
constexpr int kLevelBits = 32;
}  // namespace

void CStartStopFraming::Reset(double bitLength, std::int64_t firstSample,
                              std::int64_t searchFrom) {
  bitLength_ = std::clamp(bitLength, 2.0, kHistory / 9.0);
  now_ = firstSample;
  scan_ = std::max(searchFrom, firstSample + 1);
  framing_ = false;
  markLevel_ = spaceLevel_ = idleLevel_ = threshold_ = 0;
  learned_ = 0;
  mark_.fill(0);
  space_.fill(0);
}

// Looks at each new sample for the fall through zero that starts a
// character; the mark before it is whatever ended the last one.
bool CStartStopFraming::Search() {
  for (; scan_ < now_; ++scan_) {
    if (Value(scan_ - 1) >= 0 && Value(scan_) < 0) {
      crossing_ = scan_;
      start_ = static_cast<double>(scan_) - bitLength_ / 2;
      framing_ = true;
      scan_ += 1;
      return false;
    }
  }
  return false;
}

std::int64_t CStartStopFraming::BitEnd(int bit) const {
  return static_cast<std::int64_t>(std::lround(start_ + (bit + 1) * bitLength_));
}

// Once the stop element's first bit has been integrated, the character is
// read; a start bit that does not read space sends the search on from just
// after the fall that seemed to start it.
bool CStartStopFraming::Frame() {
  const std::int64_t stopEnd = BitEnd(kUnits + 1);
  if (now_ <= stopEnd) return false;
  framing_ = false;
  const double startValue = Value(BitEnd(0));
  if (startValue >= 0) {
    scan_ = crossing_ + 1;
    return Search();
  }
  unsigned char code = 0;
  double magnitude = std::fabs(startValue);
  for (int unit = 1; unit <= kUnits; ++unit) {
    const double v = Value(BitEnd(unit));
    code = static_cast<unsigned char>((code << 1) | (v >= 0 ? 1 : 0));
    magnitude += std::fabs(v);
  }
  const double stopValue = Value(stopEnd);
  magnitude += std::fabs(stopValue);
  character_.code = code;
  character_.stopMark = stopValue > 0;
  character_.endSample = stopEnd;
  // The levels learn from this character before it is scored: the first
  // character of a message (often a figures shift) has nothing before it
  // to be measured against.
  for (int bit = 0; bit <= kUnits; ++bit) Learn(BitEnd(bit), Value(BitEnd(bit)) >= 0);
  if (character_.stopMark) Learn(stopEnd, true);
  character_.contrast = idleLevel_ > 0 ? magnitude / (kUnits + 2) / idleLevel_ : 0;
  scan_ = stopEnd;
  Search();
  return true;
}

// The level each tone reaches while it is sent, and the level the other
// detector shows meanwhile (noise and the tone's leakage); the threshold
// sits half way between the two tones' levels.
void CStartStopFraming::Learn(std::int64_t sample, bool mark) {
  learned_ = std::min(learned_ + 1, kLevelBits);
  const double weight = 1.0 / learned_;
  const double m = mark_[sample & kMask], s = space_[sample & kMask];
  double& level = mark ? markLevel_ : spaceLevel_;
  level = level > 0 ? level + weight * ((mark ? m : s) - level) : (mark ? m : s);
  idleLevel_ += weight * ((mark ? s : m) - idleLevel_);
  if (markLevel_ > 0 && spaceLevel_ > 0) threshold_ = (markLevel_ - spaceLevel_) / 2;
}
