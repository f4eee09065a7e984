/*
 * Maps a tone linearly to a byte.
 */
#include "fax/enhanced/ToneScale.h"

namespace enhancedfax {

unsigned char PixelValue(double frequency, const ToneScale& scale) {
  const double step = (scale.whiteHz - scale.blackHz) / 256;
  double g = (frequency - scale.blackHz) / step;
  // Negated so that a NaN also becomes 0, giving pixel 255.
  if (!(g > 0)) g = 0;
  if (g > 255) g = 255;
  return static_cast<unsigned char>(255 - static_cast<int>(g));
}

}  // namespace enhancedfax
