#pragma once
// Matched detectors for a pair of FSK tones: each tone is mixed down to
// baseband by its own oscillator and integrated over one bit (a moving sum
// over the last `integration` samples), which is the matched filter for a
// tone held for one bit. The soft value |mark| - |space| is positive while
// the mark tone fills the window, negative while the space tone does, and
// near zero halfway through a transition. Works for any pair of tones below
// half the sample rate and any integration length up to kMaxIntegration
// samples (45 baud at 22,050 samples per second needs 485).

#include <array>
#include <cmath>
#include <complex>

inline constexpr int kMaxIntegration = 512;

class CFskToneDetectors {
 public:
  // Tunes both oscillators and sets the integration length (clamped to
  // 1 ... kMaxIntegration samples). The window starts empty.
  void Configure(double markHz, double spaceHz, double sampleRate, int integration);
  // Moves the tones without emptying the window (tracking a drift).
  void Retune(double markHz, double spaceHz, double sampleRate);

  // One sample; returns the soft value |mark| - |space|.
  double Process(double sample) {
    const std::complex<double> m = sample * markOsc_;
    const std::complex<double> s = sample * spaceOsc_;
    markOsc_ *= markStep_;
    spaceOsc_ *= spaceStep_;
    if (++sinceNormalised_ == kNormaliseEvery) Normalise();
    markSum_ += m - markRing_[index_];
    spaceSum_ += s - spaceRing_[index_];
    markRing_[index_] = m;
    spaceRing_[index_] = s;
    if (++index_ == length_) Resum();
    markLevel_ = Magnitude(markSum_);
    spaceLevel_ = Magnitude(spaceSum_);
    return markLevel_ - spaceLevel_;
  }

  // std::abs goes through hypot, guarding against an overflow that sums of
  // audio samples never reach, at several times the cost of a square root;
  // a decoder whose decisions were tuned on hypot's last bits keeps it.
  void UsePlainMagnitudes(bool plain) { plainMagnitudes_ = plain; }

  // The magnitudes of the last Process() call, in sample units times the
  // integration length.
  double MarkLevel() const { return markLevel_; }
  double SpaceLevel() const { return spaceLevel_; }
  int Integration() const { return length_; }
  double MarkHz() const { return markHz_; }
  double SpaceHz() const { return spaceHz_; }

 private:
  static constexpr int kNormaliseEvery = 1024;
  void Normalise();
  double Magnitude(std::complex<double> z) const {
    return plainMagnitudes_ ? std::sqrt(std::norm(z)) : std::abs(z);
  }
  // Starts the window over from its first sample and sums it afresh, so the
  // rounding of the moving sums never accumulates.
  void Resum();

  std::array<std::complex<double>, kMaxIntegration> markRing_{}, spaceRing_{};
  std::complex<double> markSum_{}, spaceSum_{};
  std::complex<double> markOsc_{1.0, 0.0}, spaceOsc_{1.0, 0.0};
  std::complex<double> markStep_{1.0, 0.0}, spaceStep_{1.0, 0.0};
  double markHz_ = 0, spaceHz_ = 0;
  double markLevel_ = 0, spaceLevel_ = 0;
  int length_ = 1;
  int index_ = 0;
  int sinceNormalised_ = 0;
  bool plainMagnitudes_ = false;
};
