#pragma once
// Finds the bit length of a start-stop telex signal from the soft output of
// short tone detectors, before the characters can be framed. Every tone
// change is an edge, and within a character the edges lie on a grid of
// whole bits; the autocorrelation of the edge energy therefore peaks at the
// bit length (and at its multiples, and at the half multiples a stop
// element of 1.5 bits brings, but never at half a bit). It is kept at lags
// from 45 to 100 baud, averaged over a few seconds, and its first clear
// peak is the bit length, placed between lags by a parabola. Averaging over
// hundreds of edges is what makes this work far below the signal-to-noise
// ratio at which single runs between tone changes can be measured.

#include <array>
#include <cstdint>

class CTelexRateSearch {
 public:
  static constexpr double kShortestBit = 220.5;  // 100 baud at 22,050 samples/s
  static constexpr double kLongestBit = 490.0;   // 45 baud
  // The integration of the detectors whose soft output is given.
  static constexpr int kIntegration = 112;

  // Forgets the edges and any rate found; a fixed rate stays.
  void Reset();
  // From now on the rate is `bitLength` samples per bit (clamped to
  // kShortestBit ... kLongestBit) and nothing is searched; 0 searches again.
  void Fix(double bitLength);

  // One soft sample; true when the rate has just been found or has changed.
  bool Process(double soft) {
    if (fixed_ || ++phase_ < kDecimation) return false;
    phase_ = 0;
    return Decimated(soft);
  }
  // The input has ended: a rate is taken from a weaker peak, if the edges
  // seen so far show one. True when one is found.
  bool Conclude();

  bool Found() const { return found_; }
  bool Fixed() const { return fixed_; }
  // Samples per bit; meaningful once Found().
  double BitLength() const { return bitLength_; }

 private:
  static constexpr int kDecimation = 8;
  static constexpr int kEdgeSpan = kIntegration / kDecimation * 3 / 4;
  // Lags start well below the shortest bit, so its peak lies inside the range.
  static constexpr int kMinLag = static_cast<int>(0.8 * kShortestBit / kDecimation);
  // Lags reach two of the longest bits: the peak at two bits is sharper
  // than the first one, which the edges of the fastest rates smear.
  static constexpr int kMaxLag = static_cast<int>(2 * kLongestBit / kDecimation) + 4;
  static constexpr int kLags = kMaxLag - kMinLag + 1;
  static constexpr int kHistory = 256;  // decimated samples kept, over kMaxLag + kEdgeSpan
  static constexpr int kMask = kHistory - 1;
  static constexpr int kPassLength = 256;

  bool Decimated(double soft);
  bool Pass(double clearness);
  // The first clear peak's lag (fractional), or 0 when there is none.
  double Peak(double clearness) const;
  // The peak at lags from `from` to `to` (indices), placed by a parabola;
  // 0 when none stands `least` above the median.
  double PeakBetween(int from, int to, double least) const;

  std::array<double, kHistory> soft_{};
  std::array<double, kHistory> edge_{};
  std::array<double, kLags> correlation_{};
  std::int64_t count_ = 0;  // decimated samples since Reset()
  int phase_ = 0;
  double meanEdge_ = 0;
  double power_ = 0;  // the correlation at lag 0
  double candidate_ = 0;
  int agreeing_ = 0;
  bool found_ = false;
  bool fixed_ = false;
  double bitLength_ = 0;
};
