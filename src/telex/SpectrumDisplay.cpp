/*
 * Paints the spectrum column by column: a full-height background line first, the red level bar
 * over it, and last a yellow line that hides both where a tone lies.
 */
#include "telex/SpectrumDisplay.h"

#include <cmath>

namespace {
constexpr Rgb kBelowBand{0, 0, 255};
constexpr Rgb kInBand{0, 255, 0};
constexpr Rgb kAboveBand{128, 128, 128};
constexpr Rgb kBar{255, 0, 0};
constexpr Rgb kTone{255, 255, 0};
constexpr int kColumns = 199;
constexpr int kBinsPerColumn = 16;
constexpr int kBase = 67;
constexpr int kTop = -1;
constexpr double kScale = 0.00002;

Rgb ColumnColour(int p) {
  if (p < 58) return kBelowBand;
  if (p < 121) return kInBand;
  return kAboveBand;
}
}  // namespace

void DrawToneSpectrum(IDrawSurface& surface, const double* re, const double* im, int imark,
                      int ispace) {
  for (int p = 1; p <= kColumns; ++p) {
    const int x = p - 1;
    // The last column reads bin 3184, so both arrays must reach at least that far.
    const int bin = kBinsPerColumn * p;
    const int m = static_cast<int>(std::sqrt(re[bin] * re[bin] + im[bin] * im[bin]) * kScale);
    surface.SetPen(ColumnColour(p));
    surface.Line(x, kBase, x, kTop);
    surface.SetPen(kBar);
    surface.Line(x, kBase, x, kBase - m);
    // Integer division puts a tone in the column whose 16 bins hold it: bins 800 to 815 all mark
    // column 50.
    if (imark / kBinsPerColumn == p || ispace / kBinsPerColumn == p) {
      surface.SetPen(kTone);
      surface.Line(x, kBase, x, kTop);
    }
  }
}
