/*
 * Correlates a stored line with cosine templates that are rebuilt for each pixel rate, so that a
 * tone is matched at its own frequency whatever the speed.
 */
#include "fax/ToneTemplates.h"

#include <cmath>
#include <cstring>
#include <numbers>

namespace tones {

// Any other text, "120" and "240" included, falls through to 2560.
int PixelRate(const char* speed) {
  if (std::strcmp(speed, "60") == 0) return 1280;
  if (std::strcmp(speed, "90") == 0) return 1920;
  return 2560;
}

void MakeTemplate(double frequency, double phase, int rate, double* out) {
  const double r = rate;
  for (int k = 0; k < kLength; ++k)
    out[k] = std::cos(2.0 * std::numbers::pi * ((frequency * k - phase * r) / r));
}

int CountMatches(const double* tmpl, const unsigned int* line, int stride) {
  int matches = 0;
  for (int j = 0; j < kPositions; ++j) {
    double sum = 0;
    // Taking off 127 centres the brightness near zero, so an even grey adds little to the sum.
    for (int k = 0; k < kLength; ++k)
      sum += tmpl[k] * static_cast<double>(static_cast<int>(line[j + stride * k]) - 127);
    if (sum > kMatchAbove) ++matches;
  }
  return matches;
}

void ToneSet::Make(int pixelRate) {
  rate = pixelRate;
  MakeTemplate(kStart576, kStartPhase, rate, start576);
  MakeTemplate(kStart288, kStartPhase, rate, start288);
  MakeTemplate(kStop, kStopPhase, rate, stop);
}

}  // namespace tones
