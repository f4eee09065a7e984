#pragma once
// "Fix horizontal break": a fax that lost line synchronisation is re-aligned
// by sliding every pixel before the break point s places later in the scan.
//
// With W the picture width, s = |up.x - down.x| and D = down.y * W - up.x:
// pix[i] = old pix[i - s] for i = s .. D, every other pixel unchanged.
// `down` and `up` are picture positions (the tool acts at natural size only).

#include <cstdint>

#include "picture/PixelGeometry.h"

namespace picture {

struct BreakRepairPlan {
  bool acts = false;      // false: the press was outside the picture
  long long shift = 0;    // s
  long long last = -1;    // D, bounded to the last pixel; nothing moves if last < shift
  bool armLeftMargin = false;  // the drag went leftwards: offer justification next
};

// The arithmetic of the tool. A press outside the picture does not act.
BreakRepairPlan PlanBreakRepair(Point down, Point up, int width, int height);

// True when carrying out `plan` would change a byte of the plane.
bool BreakRepairWouldChange(const uint8_t* pixels, int bytesPerPixel, const BreakRepairPlan& plan);

// Carries out the plan on a plane of 1 or 3 bytes a pixel.
void ApplyBreakRepair(uint8_t* pixels, int bytesPerPixel, const BreakRepairPlan& plan);

}  // namespace picture
