#pragma once
// The Watterson model of an HF channel: the signal arrives over two paths
// of equal mean power, the second later by the channel's differential
// delay, each multiplied by its own Rayleigh-fading gain. It works on the
// analytic (complex) signal, where a path gain turns and scales the
// signal's phasor at every frequency alike, so the sum of the two paths
// gives the frequency-selective comb a real two-path channel shows.

#include <complex>
#include <cstdint>
#include <vector>

#include "siggen/HfChannels.h"
#include "siggen/RayleighFading.h"

namespace siggen {

class WattersonChannel {
 public:
  // The two gains together keep the signal's mean power (each path carries
  // half of it). The same seed gives the same fading.
  WattersonChannel(const HfChannelProfile& profile, double sampleRate, std::uint64_t seed);

  // One sample of the analytic signal in, one out.
  std::complex<double> Process(std::complex<double> sample);

  // The gains the last processed sample went through.
  std::complex<double> DirectGain() const { return directGain_; }
  std::complex<double> DelayedGain() const { return delayedGain_; }
  double DelaySamples() const { return delaySamples_; }

 private:
  std::complex<double> Delayed() const;

  RayleighFading direct_;
  RayleighFading delayed_;
  double delaySamples_;
  // The delay falls between samples: the delayed path is read from the
  // history by Lagrange interpolation over kPoints successive samples,
  // the newest of them firstLag_ samples back.
  static constexpr int kPoints = 6;
  int firstLag_;
  std::vector<double> weights_;
  std::vector<std::complex<double>> history_;
  std::size_t newest_ = 0;
  std::complex<double> directGain_, delayedGain_;
};

}  // namespace siggen
