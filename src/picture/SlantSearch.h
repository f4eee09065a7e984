#pragma once
// The first steps of the slant estimate: a search over whole-pixel shifts
// between rows some way apart, which finds a steep drift that the
// estimate's refinement (which follows edges only while they move less than
// a pixel or two) could not reach on its own. Used by Straighten.cpp only.

#include <vector>

namespace picture::slant {

// Two brightness rows `gap` apart, `width` pixels each.
struct RowPair {
  const float* upper;
  const float* lower;
};

// The drift in pixels per row that best lines up each pair's lower row with
// its upper one, circularly: searched over whole-pixel shifts within
// `within` * gap of `around` * gap, then refined between pixels. Every
// pair weighs the same, however strong its edges. False, and `drift`
// unchanged, when no pair varies along its rows or the best shift lies at
// the edge of the search (the drift may lie outside it).
bool SearchDrift(const std::vector<RowPair>& pairs, int width, int gap, double around,
                 double within, double& drift);

}  // namespace picture::slant
