// Character decisions and printing of the enhanced NAVTEX decoder, with the
// standard decoder's character handling: shifts, the lower-case toggle and
// the service signals print nothing; CR prints 13 and LF 10.
#include "telex/SitorTables.h"
#include "telex/enhanced/EnhancedNavtexDecoder.h"

namespace {
// A decision is credible when its hypothesis beats every other outcome by
// this much summed correlation (soft bits in units of the noise level).
constexpr float kCredibleMargin = 2.0F;
// Characters whose neighbourhood fits the code no better than this are
// taken for noise (the fit is 0.6 to 0.72 in noise, above 0.9 in signals
// down to -8 dB).
constexpr double kSignalFit = 0.8;

const SitorTables& Tables() {
  static const SitorTables tables = MakeSitorTables();
  return tables;
}
}  // namespace

void CEnhancedNavtexDecoder::DecideHeldBack(std::int64_t lastRxBit) {
  while (next_ + kSitorRepeatBits <= lastRxBit) {
    const double fit = Realign();
    Print(framing_.Decide(next_, polarity_), fit >= kSignalFit);
    next_ += kSitorSlotPairBits;
  }
}

// A lost character is held back until a credible one follows: lost
// characters at the end of a signal are noise, not text; those before the
// first credible one of a fresh lock are noise before the signal.
void CEnhancedNavtexDecoder::Print(const PairDecision& d, bool amidSignal) {
  if (d.margin < kCredibleMargin || !amidSignal) {
    if (!leading_) heldLost_ += 1;
    return;
  }
  leading_ = false;
  for (; heldLost_ > 0; --heldLost_) text_.Print(Tables().feclo[sitor::kDamaged]);
  if (!d.idle) PrintCode(d.code);
}

void CEnhancedNavtexDecoder::PrintCode(unsigned char code) {
  switch (code) {
    case sitor::kLetters:
      shift_ = 0;
      return;
    case sitor::kFigures:
      shift_ = 1;
      return;
    case sitor::kLowerCaseToggle:
      lowerCase_ = !lowerCase_;
      return;
    case sitor::kCarriageReturn:
      text_.Print(13);
      return;
    case sitor::kLineFeed:
      text_.Print(10);
      return;
    default:
      break;
  }
  const SitorTables& t = Tables();
  text_.Print(shift_ == 1 ? t.fechi[code] : lowerCase_ ? t.fecsm[code] : t.feclo[code]);
}
