#include "siggen/RayleighFading.h"

#include <cmath>
#include <numbers>

namespace siggen {
namespace {

// Filter samples per hertz of spread: the Gaussian spectrum has fallen to
// e^-8 of its peak power at 2 spreads, far inside the filter's Nyquist limit.
constexpr double kRatePerSpread = 32.0;
// The filter's impulse response is cut at this many of its standard
// deviations, where it has fallen to e^-8 of its peak.
constexpr double kFilterWidthSigmas = 4.0;

// A Gaussian power spectrum of standard deviation s (Hz) comes from a
// filter whose impulse response is a Gaussian of standard deviation
// 1 / (2 sqrt(2) pi s) seconds. Normalised to unit energy, so that white
// noise of unit power comes out with unit power.
std::vector<double> GaussianFilter(double spectrumSigmaHz, double rate) {
  const double sigma = rate / (2.0 * std::numbers::sqrt2 * std::numbers::pi * spectrumSigmaHz);
  const int half = static_cast<int>(std::ceil(kFilterWidthSigmas * sigma));
  std::vector<double> filter;
  double energy = 0.0;
  for (int k = -half; k <= half; ++k) {
    const double value = std::exp(-0.5 * (k / sigma) * (k / sigma));
    filter.push_back(value);
    energy += value * value;
  }
  for (double& value : filter) value /= std::sqrt(energy);
  return filter;
}

}  // namespace

RayleighFading::RayleighFading(double dopplerSpreadHz, double sampleRate, double meanPower,
                               std::uint64_t seed)
    : noise_(seed),
      filter_(GaussianFilter(dopplerSpreadHz / 2.0, kRatePerSpread * dopplerSpreadHz)),
      white_(filter_.size()),
      scale_(std::sqrt(meanPower)),
      step_(kRatePerSpread * dopplerSpreadHz / sampleRate) {
  // Complex white noise of unit power: each part carries half of it.
  const double part = std::sqrt(0.5);
  for (auto& w : white_) w = {part * noise_.Next(), part * noise_.Next()};
  previous_ = Generate();
  next_ = Generate();
}

std::complex<double> RayleighFading::Generate() {
  const double part = std::sqrt(0.5);
  newest_ = (newest_ + 1) % white_.size();
  white_[newest_] = {part * noise_.Next(), part * noise_.Next()};
  std::complex<double> sum;
  std::size_t at = newest_;
  for (double coefficient : filter_) {
    sum += coefficient * white_[at];
    at = at == 0 ? white_.size() - 1 : at - 1;
  }
  return scale_ * sum;
}

std::complex<double> RayleighFading::Next() {
  // From the sample count rather than an accumulated position, so hours
  // of gain do not drift.
  const double position = static_cast<double>(sample_++) * step_;
  const auto whole = static_cast<long long>(std::floor(position));
  while (index_ < whole + 1) {
    previous_ = next_;
    next_ = Generate();
    ++index_;
  }
  const double fraction = position - static_cast<double>(whole);
  return previous_ + fraction * (next_ - previous_);
}

}  // namespace siggen
