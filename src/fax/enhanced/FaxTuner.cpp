#include "fax/enhanced/FaxTuner.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace enhancedfax {
namespace {

// Together these cover every centre from 1700 to 2300 Hz at deviations up
// to 450 Hz within ToneHistogram::kNearEdgeHz.
constexpr std::array<int, 3> kSearchMixersHz{2000, 2200, 1800};
// Share of tones near the edge of the discriminator's range that sends the
// search round the mixer places, one a block, until a tuning is heard:
// what a far-off fax sounds like at one place says little about where it
// is (a tone beyond the edge comes back from the other side).
constexpr double kFarShare = 0.25;
// A peak pair this close is drift, which moves both tones alike: only the
// centre follows it. (A swing the baseband filter rounds off, as the 450 Hz
// stop tone's, brings its peaks in from both sides.)
constexpr double kCloseHz = 60.0;
constexpr int kBlocksBeforeJump = 3;
constexpr double kFollowShare = 0.25;
// Tunings stations keep to: a pair heard within this of one is that one,
// which keeps their scale exact. The scale is otherwise pulled inwards by
// kInsideHz, so that a white heard a few hertz low still reads as white.
constexpr double kSnapHz = 20.0;
constexpr double kInsideHz = 8.0;
// While nothing is heard, half the evidence is carried into the next
// block: a fax in deep noise shows its peaks only over a few seconds.
constexpr double kKeepSearching = 0.5;
// A start tone's swing is remembered this many blocks: the start tone lasts
// about 5 s, and the line decoder looks for phasing from 3 s after it first
// recognised the start tone.
constexpr int kSwingMemoryBlocks = 3;
// The centres a fax is looked for at.
constexpr double kLowestCentreHz = 1700.0;
constexpr double kHighestCentreHz = 2300.0;
constexpr std::array<ToneScale, 2> kKnownTunings{ToneScale{1600, 2400}, ToneScale{1500, 2300}};

ToneScale Settled(const ToneScale& heard) {
  for (const ToneScale& known : kKnownTunings)
    if (std::abs(heard.blackHz - known.blackHz) <= kSnapHz &&
        std::abs(heard.whiteHz - known.whiteHz) <= kSnapHz)
      return known;
  return {heard.blackHz + kInsideHz, heard.whiteHz - kInsideHz};
}

bool Close(const ToneScale& a, const ToneScale& b) {
  return std::abs(a.blackHz - b.blackHz) <= kCloseHz && std::abs(a.whiteHz - b.whiteHz) <= kCloseHz;
}

}  // namespace

void FaxTuner::Reset() {
  histogram_.Clear();
  candidate_.reset();
  roaming_ = false;
  hop_ = 0;
  blocksElsewhere_ = 0;
  found_ = false;
  swingBlocks_ = 0;
  scale_ = manual_ ? manualScale_ : kStandardTuning;
  mixerHz_ = kStandardMixerHz;
  if (manual_) CentreMixer();
}

void FaxTuner::SetManual(const ToneScale& scale) {
  manual_ = true;
  manualScale_ = scale;
  Reset();
}

void FaxTuner::SetAutomatic() {
  manual_ = false;
  Reset();
}

void FaxTuner::EndOfBlock() {
  if (manual_) return;
  if (found_)
    Follow();
  else
    Search();
}

// A first tuning must be heard in two blocks running, the second with the
// mixer on its centre: in deep noise a block's peaks can be a chance bump
// of the noise, which the next block does not repeat, and a tone near the
// edge of the baseband filter settles slowly after each change, so that
// its peak lies a few tens of hertz towards the mixer.
void FaxTuner::Search() {
  if (swingBlocks_ > 0) --swingBlocks_;
  if (const std::optional<ToneScale> heard = histogram_.Tuning(mixerHz_)) {
    swingBlocks_ = 0;
    const bool centred = std::abs(heard->CentreHz() - mixerHz_) <= kMixerStepHz;
    if (centred && candidate_ && Close(*heard, *candidate_)) Lock(*heard);
    if (!centred) Centre(heard->CentreHz());
    candidate_ = heard;
    histogram_.Clear();
    return;
  }
  candidate_.reset();
  if (histogram_.ShareFarFrom(mixerHz_) > kFarShare) roaming_ = true;
  if (roaming_) {
    hop_ = (hop_ + 1) % static_cast<int>(kSearchMixersHz.size());
    mixerHz_ = kSearchMixersHz[static_cast<std::size_t>(hop_)];
    histogram_.Clear();
    return;
  }
  if (const std::optional<double> middle = histogram_.MidRange()) {
    swingBlocks_ = kSwingMemoryBlocks;
    Centre(*middle);
  }
  histogram_.Decay(kKeepSearching);
}

// No black and white yet, but a signal swinging about a centre: the scale
// keeps the standard shift around that centre, and the mixer moves there,
// so that the start tone reaches the line decoder as a tone alternating
// about mid-grey, as it would at the standard tuning.
void FaxTuner::Centre(double middleHz) {
  const double centre = std::clamp(middleHz, kLowestCentreHz, kHighestCentreHz);
  scale_ = ToneScale::Around(centre, kStandardTuning.DeviationHz());
  CentreMixer();
}

void FaxTuner::Follow() {
  if (const std::optional<ToneScale> heard = histogram_.Tuning(mixerHz_)) {
    const ToneScale settled = Settled(*heard);
    if (Close(settled, scale_)) {
      blocksElsewhere_ = 0;
      const double drift = kFollowShare * (settled.CentreHz() - scale_.CentreHz());
      scale_.blackHz += drift;
      scale_.whiteHz += drift;
      CentreMixer();
    } else if (++blocksElsewhere_ >= kBlocksBeforeJump) {
      Lock(*heard);
    }
  }
  histogram_.Clear();
}

void FaxTuner::Lock(const ToneScale& heard) {
  swingBlocks_ = 0;
  scale_ = Settled(heard);
  found_ = true;
  blocksElsewhere_ = 0;
  CentreMixer();
}

void FaxTuner::CentreMixer() {
  const int nearest =
      kMixerStepHz * static_cast<int>(std::lround(scale_.CentreHz() / kMixerStepHz));
  if (std::abs(nearest - mixerHz_) >= kMixerStepHz) mixerHz_ = nearest;
}

}  // namespace enhancedfax
