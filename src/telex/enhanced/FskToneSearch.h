#pragma once
// Finds the two tones of an FSK signal in the audio: a running average of
// power spectra (2048-point, Hann window, a pass every 2048 samples) is
// searched for the pair of tones, a shift within the given range apart,
// whose weaker member stands highest above the noise floor. Taking the
// weaker tone keeps a single carrier from passing for a pair. Each tone is
// then placed to a fraction of a bin by the power centroid around it.

#include <array>
#include <memory>

#include "audio/CFFT.h"

struct FskSearchRange {
  double minShiftHz = 160;
  double maxShiftHz = 180;
  double lowestHz = 1000;   // lowest tone looked for
  double highestHz = 2800;  // highest tone looked for
  double baud = 100;        // sets the width of the band taken as one tone
};

struct FskTonePair {
  bool found = false;    // stands clear of the noise
  double lowerHz = 0;
  double higherHz = 0;
  double contrast = 0;   // weaker tone's band power over the noise floor's
};

class CFskToneSearch {
 public:
  static constexpr int kFftLength = 2048;

  CFskToneSearch();
  void Configure(const FskSearchRange& range, double sampleRate);
  // Forgets the averaged spectrum.
  void Reset();

  // One sample; true when a pass has just ended and Result() is new.
  bool Process(double sample) {
    block_[filled_] = sample;
    if (++filled_ < kFftLength) return false;
    filled_ = 0;
    Pass();
    return true;
  }
  const FskTonePair& Result() const { return result_; }

 private:
  static constexpr int kBins = kFftLength / 2;
  void Pass();
  void Average();
  double Band(int centre) const;
  double Centroid(int centre) const;
  double NoiseFloor();

  std::unique_ptr<CFFT> fft_;
  std::array<double, kFftLength> block_{};
  std::array<double, kFftLength> window_{};
  std::array<double, kFftLength> windowed_{};
  std::array<double, kBins> power_{};
  std::array<double, kBins + 1> cumulative_{};
  std::array<double, kBins> sorted_{};
  int filled_ = 0;
  int passes_ = 0;
  FskSearchRange range_;
  double binHz_ = 1;
  double binFloor_ = 0;
  int halfBand_ = 1;
  int firstBin_ = 1, lastBin_ = 2;
  int minShift_ = 1, maxShift_ = 1;
  FskTonePair result_;
};

// The detectors move only to a pair that two searches in a row agree on
// (each tone within 6 Hz of the last pass's), so one noisy spectrum cannot
// pull them away.
class FskPairConfirmation {
 public:
  void Reset() { passes_ = 0; }
  // True when `pair` was found and agrees with the pass before it.
  bool Confirm(const FskTonePair& pair);

 private:
  static constexpr int kPasses = 2;
  static constexpr double kAgreeHz = 6;
  int passes_ = 0;
  double lowerHz_ = 0, higherHz_ = 0;
};
