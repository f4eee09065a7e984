#pragma once
// A reference receiver for the generator tests, independent of the project's
// decoders: a quadrature FM discriminator and a zero-crossing frequency
// counter over recorded samples.

#include <cstdint>
#include <string>
#include <vector>

namespace probe {

// Instantaneous frequency at every sample: mix down by centreHz, smooth with
// two 11-sample moving averages (rejecting the sum frequency), and take the
// phase step between samples. The estimate lags the signal by DelaySamples().
std::vector<double> Discriminate(const std::vector<std::int16_t>& samples, double sampleRate,
                                 double centreHz);
inline constexpr int kDiscriminatorDelay = 10;  // samples

// Mean frequency between samples first and last from the upward zero
// crossings inside, interpolated between samples.
double ZeroCrossingFrequency(const std::vector<std::int16_t>& samples, double sampleRate,
                             long first, long last);

// Times in seconds (corrected for the discriminator's delay) at which the
// frequency crosses thresholdHz, within [fromSeconds, toSeconds).
struct Crossing {
  double seconds;
  bool rising;  // from below the threshold to above it
};
std::vector<Crossing> ThresholdCrossings(const std::vector<double>& frequency, double sampleRate,
                                         double thresholdHz, double fromSeconds, double toSeconds);

// Sample index of a time in seconds.
long SampleAt(double seconds, double sampleRate);

struct WavInfo {
  int sampleRate = 0;
  int channels = 0;
  int format = 0;  // libsndfile format word
  long long frames = 0;
};
// Reads a whole mono file; false when it cannot be read.
bool ReadWav(const std::string& path, WavInfo& info, std::vector<std::int16_t>& samples);

}  // namespace probe
