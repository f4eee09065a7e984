#pragma once
// The live spectrum of telex and NAVTEX reception in the "Frequency" window:
// every 16th bin of the last transform (21.5 Hz a column), the band where
// tones are searched for in green, the two tones found marked in yellow.

#include "common/Drawing.h"

void DrawToneSpectrum(IDrawSurface& surface, const double* re, const double* im, int imark,
                      int ispace);
