#include "picture/BreakRepair.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace picture {

BreakRepairPlan PlanBreakRepair(Point down, Point up, int width, int height) {
  BreakRepairPlan plan;
  // A press outside the picture (below a picture shorter than the window,
  // say) would put the break point past the last pixel.
  if (width < 1 || height < 1 || down.x < 0 || down.y < 0 || down.x >= width ||
      down.y >= height) {
    return plan;
  }
  plan.acts = true;
  plan.shift = std::llabs(static_cast<long long>(up.x) - down.x);
  const long long lastPixel = static_cast<long long>(width) * height - 1;
  plan.last = std::min(static_cast<long long>(down.y) * width - up.x, lastPixel);
  plan.armLeftMargin = up.x < down.x;
  return plan;
}

bool BreakRepairWouldChange(const uint8_t* pixels, int bytesPerPixel, const BreakRepairPlan& plan) {
  if (!plan.acts || plan.last < plan.shift || plan.shift == 0) return false;
  const std::size_t n = static_cast<std::size_t>(bytesPerPixel);
  const std::size_t moved = static_cast<std::size_t>(plan.last - plan.shift + 1) * n;
  return std::memcmp(pixels + static_cast<std::size_t>(plan.shift) * n, pixels, moved) != 0;
}

void ApplyBreakRepair(uint8_t* pixels, int bytesPerPixel, const BreakRepairPlan& plan) {
  if (!plan.acts || plan.last < plan.shift || plan.shift == 0) return;
  const std::size_t n = static_cast<std::size_t>(bytesPerPixel);
  const std::size_t moved = static_cast<std::size_t>(plan.last - plan.shift + 1) * n;
  // Highest index first, as a memmove of overlapping ranges does.
  std::memmove(pixels + static_cast<std::size_t>(plan.shift) * n, pixels, moved);
}

}  // namespace picture
