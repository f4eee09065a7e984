#pragma once
// Where a fax's black and white tones lie, and how a tone becomes a pixel
// on the receiver's scale: 255 for black and below, 0 for white and above,
// the tone value truncated before it is taken from 255, as the zero-crossing
// demodulator maps its estimate. The standard tuning (black 1600 Hz, white
// 2400 Hz) gives exactly that demodulator's scale: 3.125 Hz a step, 0 from
// 2396.875 Hz on.

namespace enhancedfax {

struct ToneScale {
  double blackHz = 1600.0;
  double whiteHz = 2400.0;

  double CentreHz() const { return (blackHz + whiteHz) / 2; }
  double DeviationHz() const { return (whiteHz - blackHz) / 2; }
  static ToneScale Around(double centreHz, double deviationHz) {
    return {centreHz - deviationHz, centreHz + deviationHz};
  }
};

inline constexpr ToneScale kStandardTuning{};

inline unsigned char PixelValue(double frequency, const ToneScale& scale) {
  const double step = (scale.whiteHz - scale.blackHz) / 256;
  double g = (frequency - scale.blackHz) / step;
  if (!(g > 0)) g = 0;
  if (g > 255) g = 255;
  return static_cast<unsigned char>(255 - static_cast<int>(g));
}

}  // namespace enhancedfax
