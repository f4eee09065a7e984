#pragma once
// Finds a fax's black and white tones from the signal itself and follows a
// slow drift, or holds a tuning given by hand. Stations are received with
// black anywhere from about 1250 to 1850 Hz (the usual 1.9 kHz and 2 kHz
// dial offsets, DWD's +/-425 Hz shift, a receiver tuned a few tens of hertz
// off), so the demodulator cannot assume 1600/2400 Hz.
//
// Fed one tone per pixel and asked once per block of pixels; each block is
// weighed on its own, so that a picture white for a while cannot pair the
// last black heard with the white of now. Until it has found a tuning it
// keeps the standard scale; once many tones have been heard near the edge
// of what the discriminator reads without folding, it moves the mixer by
// 200 Hz a block in turn, so that a far-off fax is heard unfolded at one of
// its three places. A tuning counts as found when two blocks running agree
// on it. Once a tuning is found the mixer sits on its centre; a new peak
// pair close by moves the scale's centre a quarter of the way there, one
// further off must be seen in three blocks running before the scale jumps
// to it. Drift moves the centre only; the shift found first is kept.

#include <optional>

#include "fax/enhanced/ToneHistogram.h"
#include "fax/enhanced/ToneScale.h"

namespace enhancedfax {

class FaxTuner {
 public:
  // The mixer moves in steps of this: every such tone repeats exactly
  // every 441 samples at 22,050 samples a second.
  static constexpr int kMixerStepHz = 50;
  static constexpr int kStandardMixerHz = 2000;

  // Back to the standard scale, searching (or to the manual tuning).
  void Reset();
  // A tuning given by hand: held, never estimated. Centre 1000 ... 2600 Hz,
  // deviation 150 ... 600 Hz (the caller checks).
  void SetManual(const ToneScale& scale);
  void SetAutomatic();

  void AddTone(double hz) {
    if (!manual_) histogram_.Add(hz);
  }
  // Weighs the tones since the last block.
  void EndOfBlock();

  const ToneScale& Scale() const { return scale_; }
  int MixerHz() const { return mixerHz_; }
  // A tuning was found in the signal (or given by hand).
  bool Found() const { return found_ || manual_; }
  bool Manual() const { return manual_; }
  // Still searching, and one of the last few blocks was a swing about a
  // centre without black and white peaks: what the start tone of index 288
  // sounds like once the baseband filter has rounded it off. Fading can
  // hide the swing's shape for a block or two before the start tone ends.
  bool Swinging() const { return swingBlocks_ > 0; }

 private:
  void Search();
  void Follow();
  void Lock(const ToneScale& heard);
  void Centre(double middleHz);
  void CentreMixer();

  ToneHistogram histogram_;
  ToneScale scale_ = kStandardTuning;
  ToneScale manualScale_ = kStandardTuning;
  std::optional<ToneScale> candidate_;  // heard in the last block, searching
  int mixerHz_ = kStandardMixerHz;
  int hop_ = 0;
  int blocksElsewhere_ = 0;
  bool roaming_ = false;  // searching round the mixer places
  int swingBlocks_ = 0;   // blocks left in which Swinging() holds
  bool found_ = false;
  bool manual_ = false;
};

}  // namespace enhancedfax
