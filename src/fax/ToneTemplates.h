#pragma once
// The tones that frame a fax transmission, and how the line decoder finds
// them in a stored line: 80 values of a cosine laid over the line at 80
// successive positions; a position matches when the correlation exceeds
// FaxX + 400.
//
// The start tone is 300 Hz for index of cooperation 576 and 675 Hz for 288;
// the stop tone is 450 Hz. A template is made for the rate of input pixels
// per second of the current speed, so the same tone is found at every speed.

namespace tones {

inline constexpr int kLength = 80;
inline constexpr int kPositions = 80;
inline constexpr double kStart576 = 300.0;
inline constexpr double kStart288 = 675.0;
inline constexpr double kStop = 450.0;
// Phase of the first template value, in cycles of the pixel rate.
inline constexpr double kStartPhase = 17.0 / 128.0;
inline constexpr double kStopPhase = 19.0 / 256.0;
inline constexpr double kMatchAbove = 1280 + 400;

// Input pixels per second at "60", "90", "120" or "240" lines per minute.
int PixelRate(const char* speed);

// template[k] = cos(2 pi ((f k - phase R) / R)), k = 0 ... 79.
void MakeTemplate(double frequency, double phase, int rate, double* out);

// Positions j = 0 ... 79 at which the template matches `line`, read at
// line[j + stride k] (stride 2 where every input pixel was stored twice).
// `line` must hold at least 80 + 158 values.
int CountMatches(const double* tmpl, const unsigned int* line, int stride);

// The three templates for one speed.
struct ToneSet {
  int rate = 0;
  double start576[kLength] = {};
  double start288[kLength] = {};
  double stop[kLength] = {};
  void Make(int pixelRate);
};

}  // namespace tones
