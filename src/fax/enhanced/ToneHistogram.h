#pragma once
// How often each tone was heard over the last pixels, and the black and
// white a fax would have made of them. A fax keeps returning to its two
// extreme tones (the start tone alternates between them, phasing is black
// with a white pulse, a chart is white paper with black lines), so the
// lowest and the highest clear peak of the distribution are black and
// white. Noise, a lone tone or a narrow telex shift give one peak, a smooth
// hump or two peaks too close together, and no tuning.

#include <array>
#include <optional>

#include "fax/enhanced/ToneScale.h"

namespace enhancedfax {

class ToneHistogram {
 public:
  static constexpr double kLowestHz = 1000.0;
  static constexpr double kBinHz = 10.0;
  static constexpr int kBins = 200;  // up to 3000 Hz
  // The tones a fax may be tuned to: a shift of 2 x 300 ... 2 x 450 Hz with
  // some slack, and none further from the mixer than the discriminator
  // reads without folding (about 690 Hz) less a margin: a tone just beyond
  // that edge comes back from the other side just inside it.
  static constexpr double kNarrowestShiftHz = 510.0;
  static constexpr double kWidestShiftHz = 1035.0;
  static constexpr double kFurthestFromMixerHz = 660.0;
  // Tones heard further out than this may be folded ones.
  static constexpr double kNearEdgeHz = 550.0;

  void Clear() {
    counts_.fill(0.0);
    sums_.fill(0.0);
  }
  // Old evidence counts for less: every count is multiplied by `keep`.
  void Decay(double keep);
  void Add(double hz) {
    const double at = (hz - kLowestHz) * (1 / kBinHz);
    if (!(at >= 0 && at < kBins)) return;
    counts_[static_cast<std::size_t>(at)] += 1.0;
    sums_[static_cast<std::size_t>(at)] += hz;
  }

  // Black and white at the two outermost clear peaks, when they are far
  // enough apart and both within reach of a mixer at `mixerHz`.
  std::optional<ToneScale> Tuning(double mixerHz) const;
  // Halfway between the tones at the 2nd and the 98th percentile, when they
  // lie kNarrowestSwingHz ... kWidestShiftHz apart and the tones dwell at
  // both ends about equally: where a signal that swings between two tones
  // is centred, even when the baseband filter has
  // rounded its swing off too much for peaks (the 675 Hz start tone of
  // index 288 keeps less than half of its shift).
  std::optional<double> MidRange() const;
  static constexpr double kNarrowestSwingHz = 150.0;
  // The share of all tones heard further than kNearEdgeHz from the mixer.
  double ShareFarFrom(double mixerHz) const;

 private:
  double Total() const;
  double Smoothed(int bin) const;
  double PeakHz(int bin) const;
  double Percentile(double share, double total) const;

  std::array<double, kBins> counts_{};
  std::array<double, kBins> sums_{};  // of the tones in each bin: a peak's exact mean
};

}  // namespace enhancedfax
