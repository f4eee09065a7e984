#include "SignalProbe.h"

#include <sndfile.h>

#include <cmath>
#include <complex>
#include <numbers>

namespace probe {
namespace {

constexpr int kAverage = 11;

// Running mean over the last kAverage values (zeros before the start).
std::vector<std::complex<double>> MovingAverage(const std::vector<std::complex<double>>& in) {
  std::vector<std::complex<double>> out(in.size());
  std::complex<double> sum = 0.0;
  for (std::size_t n = 0; n < in.size(); ++n) {
    sum += in[n];
    if (n >= kAverage) sum -= in[n - kAverage];
    out[n] = sum / static_cast<double>(kAverage);
  }
  return out;
}

}  // namespace

std::vector<double> Discriminate(const std::vector<std::int16_t>& samples, double sampleRate,
                                 double centreHz) {
  std::vector<std::complex<double>> mixed(samples.size());
  for (std::size_t n = 0; n < samples.size(); ++n) {
    const double phase = -2.0 * std::numbers::pi * centreHz * static_cast<double>(n) / sampleRate;
    mixed[n] = static_cast<double>(samples[n]) * std::polar(1.0, phase);
  }
  const auto baseband = MovingAverage(MovingAverage(mixed));
  std::vector<double> frequency(samples.size(), centreHz);
  for (std::size_t n = 1; n < baseband.size(); ++n) {
    const double step = std::arg(baseband[n] * std::conj(baseband[n - 1]));
    frequency[n] = centreHz + step * sampleRate / (2.0 * std::numbers::pi);
  }
  return frequency;
}

double ZeroCrossingFrequency(const std::vector<std::int16_t>& samples, double sampleRate,
                             long first, long last) {
  double firstCrossing = -1.0, lastCrossing = -1.0;
  int crossings = 0;
  for (long n = first + 1; n <= last && n < static_cast<long>(samples.size()); ++n) {
    const double previous = samples[static_cast<std::size_t>(n - 1)];
    const double current = samples[static_cast<std::size_t>(n)];
    if (previous < 0.0 && current >= 0.0) {
      const double t = static_cast<double>(n - 1) + (-previous) / (current - previous);
      if (crossings == 0) firstCrossing = t;
      lastCrossing = t;
      ++crossings;
    }
  }
  if (crossings < 2) return 0.0;
  return (crossings - 1) * sampleRate / (lastCrossing - firstCrossing);
}

std::vector<Crossing> ThresholdCrossings(const std::vector<double>& frequency, double sampleRate,
                                         double thresholdHz, double fromSeconds, double toSeconds) {
  std::vector<Crossing> crossings;
  // The averages fill up over their first 2 * kAverage samples; the estimate
  // means nothing before that.
  const long first =
      std::max(2L * kAverage, SampleAt(fromSeconds, sampleRate) + kDiscriminatorDelay);
  const long last = std::min(static_cast<long>(frequency.size()),
                             SampleAt(toSeconds, sampleRate) + kDiscriminatorDelay);
  for (long n = first; n < last; ++n) {
    const double before = frequency[static_cast<std::size_t>(n - 1)] - thresholdHz;
    const double now = frequency[static_cast<std::size_t>(n)] - thresholdHz;
    if ((before < 0.0) != (now < 0.0)) {
      const double at = static_cast<double>(n - 1) + before / (before - now);
      crossings.push_back({(at - kDiscriminatorDelay) / sampleRate, now >= 0.0});
    }
  }
  return crossings;
}

long SampleAt(double seconds, double sampleRate) {
  return std::lround(seconds * sampleRate);
}

bool ReadWav(const std::string& path, WavInfo& info, std::vector<std::int16_t>& samples) {
  SF_INFO sf{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &sf);
  if (file == nullptr) return false;
  info = {sf.samplerate, sf.channels, sf.format, static_cast<long long>(sf.frames)};
  samples.assign(static_cast<std::size_t>(sf.frames * sf.channels), 0);
  const sf_count_t read =
      sf_read_short(file, samples.data(), static_cast<sf_count_t>(samples.size()));
  sf_close(file);
  return read == static_cast<sf_count_t>(samples.size());
}

}  // namespace probe
