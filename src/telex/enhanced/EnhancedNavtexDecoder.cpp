#include "telex/enhanced/EnhancedNavtexDecoder.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kSampleRate = 22050;
constexpr double kMaxRateError = 0.002;
constexpr double kNavtexShiftHz = 170;
constexpr double kRetuneHz = 2;    // smaller moves are left alone
constexpr double kFollowHz = 25;   // larger moves start the detectors afresh
constexpr double kNoiseWeight = 1.0 / 256;
}  // namespace

CEnhancedNavtexDecoder::CEnhancedNavtexDecoder(CTelexText& text, ITelexStatusSink& status)
    : text_(text), status_(status) {
  Reset(220.5);
}

void CEnhancedNavtexDecoder::Reset(double bitLengthSamples) {
  bitLength_ = std::clamp(bitLengthSamples, 100.0, 400.0);
  FskSearchRange range;
  range.minShiftHz = kNavtexShiftHz - 10;
  range.maxShiftHz = kNavtexShiftHz + 10;
  range.baud = kSampleRate / bitLength_;
  search_.Configure(range, kSampleRate);
  clock_.Reset(bitLength_, kMaxRateError);
  framing_.Reset();
  tuned_ = false;
  confirmation_.Reset();
  noise_ = 0;
  locked_ = false;
  continuous_ = false;
  polarity_ = 1;
  residue_ = 0;
  next_ = 0;
  heldLost_ = 0;
  shift_ = 0;
  lowerCase_ = false;
  ShowStatus(false);
}

// The detectors follow a pair that two passes in a row agree on; NAVTEX's
// shift is fixed, so the pair is placed by its centre.
void CEnhancedNavtexDecoder::OnTonePass() {
  const FskTonePair& pair = search_.Result();
  if (!confirmation_.Confirm(pair)) return;
  const double centre = (pair.lowerHz + pair.higherHz) / 2;
  const double mark = centre + kNavtexShiftHz / 2, space = centre - kNavtexShiftHz / 2;
  const double move = std::fabs(mark - detectors_.MarkHz());
  if (!tuned_ || move > kFollowHz) {
    detectors_.Configure(mark, space, kSampleRate, static_cast<int>(std::lround(bitLength_)));
    tuned_ = true;
  } else if (move > kRetuneHz) {
    detectors_.Retune(mark, space, kSampleRate);
  }
}

void CEnhancedNavtexDecoder::OnBit() {
  const double weaker = std::min(detectors_.MarkLevel(), detectors_.SpaceLevel());
  noise_ = noise_ > 0 ? noise_ + kNoiseWeight * (weaker - noise_) : weaker;
  if (!(noise_ > 0)) return;
  framing_.Push(static_cast<float>(clock_.Bit() / noise_));
  UpdateLock();
  if (locked_) {
    DecideHeldBack(framing_.Bits() - 1 - kDecisionDelayBits);
  } else if (continuous_ && !framing_.Holds(next_ - kSitorBits - kSitorSlotPairBits)) {
    // The characters since the lock was lost have fallen out of the ring:
    // the next lock starts a new stretch of text.
    continuous_ = false;
    heldLost_ = 0;
  }
}

void CEnhancedNavtexDecoder::Flush() {
  if (locked_) DecideHeldBack(framing_.Bits() - 1 + kSitorRepeatBits);
}

void CEnhancedNavtexDecoder::ShowStatus(bool locked) {
  const int shown = locked ? 1 : 0;
  if (shown == shownLocked_) return;
  shownLocked_ = shown;
  status_.SetStatus(1, locked ? "LOCKED    " : "SEEKING    ");
}
