#include "telex/enhanced/StartStopFraming.h"

#include <algorithm>
#include <cmath>

namespace {
// The tone levels average over about this many bits once settled.
constexpr int kLevelBits = 32;
// Tones more than kWeakContrast times the idle tone's level in the other
// detector are a strong signal, whose every character shows where its
// tones stand; the threshold follows each character the more, the stronger
// the signal, wholly kStrongRamp above that.
constexpr double kWeakContrast = 5.0;
constexpr double kStrongRamp = 5.0;
// Half widths of the windows searched for the best fit, in bits: around a
// crossing (which noise moves) and around the flywheel's expectation.
constexpr double kCrossingWindow = 0.35;
constexpr double kFlywheelWindow = 0.15;
constexpr double kFitSteps = 64;  // candidate starts per bit
// Starts this far apart (in bits) are of characters sent back to back,
// with a stop element of 1 to 2 bits.
constexpr double kShortestPeriod = 6.8;
constexpr double kLongestPeriod = 8.2;
constexpr double kPeriodWeight = 0.1;
// Under the flywheel a start bit may read mark this weakly (as a fraction
// of a clear bit's decision value) and the character still be taken, when
// its stop element reads mark: noise on one start bit used to send the
// search to the next fall, a bit late, and the characters after it slipped
// (a spurious figures shift among them). The idle mark between messages
// reads mark at full strength and is still passed over.
constexpr double kWeakStart = 0.5;
}  // namespace

void CStartStopFraming::Reset(double bitLength, std::int64_t firstSample,
                              std::int64_t searchFrom) {
  bitLength_ = std::clamp(bitLength, 2.0, kHistory / 9.0);
  now_ = firstSample;
  scan_ = std::max(searchFrom, firstSample + 1);
  framing_ = flywheel_ = lastCredible_ = false;
  period_ = 0;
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
      centre_ = static_cast<double>(scan_) - bitLength_ / 2;
      halfWindow_ = kCrossingWindow * bitLength_;
      flywheel_ = false;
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
  const double latest = centre_ + halfWindow_ + (kUnits + 2) * bitLength_;
  if (static_cast<double>(now_) <= latest + 1) return false;
  framing_ = false;
  start_ = BestStart();
  FollowFade();
  const std::int64_t stopEnd = BitEnd(kUnits + 1);
  const double startValue = Value(BitEnd(0));
  if (startValue >= 0 && !(flywheel_ && Passable(startValue, Value(stopEnd)))) {
    lastCredible_ = false;
    scan_ = flywheel_ ? std::max<std::int64_t>(scan_, std::llround(centre_ - halfWindow_)) : crossing_ + 1;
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
  FollowPeriod();
  if (!framing_) Search();
  return true;
}

// A start bit the flywheel expects, read a little on the mark side.
bool CStartStopFraming::Passable(double startValue, double stopValue) const {
  const double swing = (markLevel_ + spaceLevel_) / 2 - idleLevel_;
  return stopValue > 0 && startValue < kWeakStart * swing;
}

double CStartStopFraming::Fit(double start) const {
  auto at = [&](int bit) {
    return Value(static_cast<std::int64_t>(std::lround(start + (bit + 1) * bitLength_)));
  };
  double fit = at(kUnits + 1) - at(0);
  for (int unit = 1; unit <= kUnits; ++unit) fit += std::fabs(at(unit));
  return fit;
}

double CStartStopFraming::BestStart() const {
  const double step = std::max(1.0, bitLength_ / kFitSteps);
  double best = centre_, bestFit = Fit(centre_);
  for (double t = centre_ - halfWindow_; t <= centre_ + halfWindow_; t += step) {
    const double fit = Fit(t);
    if (fit > bestFit) {
      bestFit = fit;
      best = t;
    }
  }
  return best;
}

// Characters whose stop element reads mark set the rhythm: the period
// between their starts is learned, and the next start is expected one
// period after this one.
void CStartStopFraming::FollowPeriod() {
  const bool credible = character_.stopMark;
  const double apart = (start_ - lastStart_) / bitLength_;
  character_.inRhythm = apart > kShortestPeriod && apart < kLongestPeriod;
  if (credible && lastCredible_ && character_.inRhythm) {
    const double period = apart * bitLength_;
    period_ = period_ > 0 ? period_ + kPeriodWeight * (period - period_) : period;
  }
  lastStart_ = start_;
  lastCredible_ = credible;
  if (!credible || period_ <= 0) return;
  centre_ = start_ + period_;
  halfWindow_ = kFlywheelWindow * bitLength_;
  flywheel_ = true;
  framing_ = true;
}

// Every character carries both tones, its start bit space and its stop
// element mark, so each detector's highest value at the character's bit
// ends is that tone's level now, whatever the bits are. A strong signal's
// threshold moves there at once, for the CCIR channels fade each tone
// apart within a second (25 to 50 bits); a weak one's would only take in
// the noise, and stays with the levels learned over many bits.
void CStartStopFraming::FollowFade() {
  const double tones = (markLevel_ + spaceLevel_) / 2;
  if (learned_ < kLevelBits || tones <= kWeakContrast * idleLevel_) return;
  double mark = 0, space = 0;
  for (int bit = 0; bit <= kUnits + 1; ++bit) {
    const std::int64_t at = BitEnd(bit);
    mark = std::max(mark, static_cast<double>(mark_[at & kMask]));
    space = std::max(space, static_cast<double>(space_[at & kMask]));
  }
  const double strong = std::min(1.0, (tones / idleLevel_ - kWeakContrast) / kStrongRamp);
  threshold_ += strong * ((mark - space) / 2 - threshold_);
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
