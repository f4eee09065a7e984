#include "picture/SlantSearch.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace picture::slant {
namespace {

// The lower row with `reach` pixels of the circle on either side, so that
// every shift reads one straight run.
void Extend(const float* row, int width, int reach, std::vector<float>& out) {
  out.resize(static_cast<std::size_t>(width + 2 * reach));
  for (int i = 0; i < width + 2 * reach; ++i) {
    const int x = ((i - reach) % width + width) % width;
    out[static_cast<std::size_t>(i)] = row[x];
  }
}

// The sum of squared differences of two runs of `w` pixels, in several
// partial sums so that the compiler can work them side by side (it keeps
// a single float sum in order, one pixel at a time).
float SquaredDistance(const float* __restrict a, const float* __restrict b, std::size_t w) {
  constexpr std::size_t kLanes = 8;
  float lanes[kLanes] = {};
  std::size_t x = 0;
  for (; x + kLanes <= w; x += kLanes)
    for (std::size_t j = 0; j < kLanes; ++j) {
      const float d = a[x + j] - b[x + j];
      lanes[j] += d * d;
    }
  float sum = 0;
  for (; x < w; ++x) sum += (a[x] - b[x]) * (a[x] - b[x]);
  for (float lane : lanes) sum += lane;
  return sum;
}

// Adds one pair's mismatch at every shift, as a share of its mean over the
// shifts, so that a band of start tone or phasing, whose edges are far
// stronger than a chart's, counts no more than any other pair.
void AddPair(const RowPair& pair, int width, int first, std::vector<float>& lower,
             std::vector<double>& mismatch, std::vector<double>& total) {
  const int reach =
      std::max(std::abs(first), std::abs(first + static_cast<int>(mismatch.size()) - 1));
  Extend(pair.lower, width, reach, lower);
  const auto w = static_cast<std::size_t>(width);
  double mean = 0;
  for (std::size_t s = 0; s < mismatch.size(); ++s) {
    const float sum = SquaredDistance(lower.data() + static_cast<std::ptrdiff_t>(reach + first) + s,
                                      pair.upper, w);
    mismatch[s] = sum;
    mean += sum;
  }
  mean /= static_cast<double>(mismatch.size());
  if (!(mean > 0)) return;
  for (std::size_t s = 0; s < mismatch.size(); ++s) total[s] += mismatch[s] / mean;
}

}  // namespace

bool SearchDrift(const std::vector<RowPair>& pairs, int width, int gap, double around,
                 double within, double& drift) {
  if (width < 1 || gap < 1 || !std::isfinite(around)) return false;
  const int reach = std::min(static_cast<int>(std::ceil(within * gap)), width / 2);
  const int first =
      static_cast<int>(std::lround(std::clamp(around * gap, -1.0 * width, 1.0 * width))) - reach;
  std::vector<double> total(static_cast<std::size_t>(2 * reach + 1), 0.0);
  std::vector<double> mismatch(total.size());
  std::vector<float> lower;
  for (const RowPair& pair : pairs) AddPair(pair, width, first, lower, mismatch, total);
  const auto best =
      static_cast<std::size_t>(std::min_element(total.begin(), total.end()) - total.begin());
  if (best == 0 || best + 1 == total.size() || !(total[best] < total[best - 1])) return false;
  // Between pixels: the vertex of the parabola through the best and its
  // neighbours.
  const double left = total[best - 1], centre = total[best], right = total[best + 1];
  const double curve = left - 2 * centre + right;
  const double between = curve > 0 ? 0.5 * (left - right) / curve : 0.0;
  drift = (static_cast<double>(best) + first + between) / gap;
  return true;
}

}  // namespace picture::slant
