#include "picture/Straighten.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace picture {
namespace {

constexpr int kNarrowest = 32;        // columns: narrower pictures get no estimate
constexpr int kFewestRows = 32;       // rows: shorter pictures get no estimate
constexpr int kStrips = 8;            // row ranges estimated on their own to check agreement
constexpr int kPasses = 8;            // refinements of the estimate, at most
// Pixels per row an edge may move and still count, pass by pass: wide at
// first, since the drift may be up to kMostDrift, then narrowing.
constexpr double kLimits[] = {kMostDrift + 0.5, 1.0, 0.5, 0.25};
constexpr int kLimitCount = 4;
constexpr double kSettled = 1e-5;     // pixels per row: a smaller refinement ends them
constexpr double kLeastCoherence = 0.25;  // how alike neighbouring rows must be
constexpr double kStripTolerance = 0.05; // pixels per row a strip may differ from the whole
constexpr double kLeastShare = 0.6;      // share of strips that must agree

// The picture's brightness (sum of the channels), each row smoothed along
// the row over three pixels so that one-pixel lines still overlap their
// neighbours' a pixel away.
std::vector<float> Brightness(const uint8_t* bytes, int width, int height, int channels) {
  std::vector<float> grey(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  std::vector<float> row(static_cast<std::size_t>(width));
  for (int y = 0; y < height; ++y) {
    const uint8_t* p = bytes + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) *
                                   static_cast<std::size_t>(channels);
    for (int x = 0; x < width; ++x) {
      int sum = 0;
      for (int c = 0; c < channels; ++c) sum += p[static_cast<std::size_t>(x) * channels + c];
      row[static_cast<std::size_t>(x)] = static_cast<float>(sum);
    }
    float* out = grey.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    for (int x = 0; x < width; ++x) {
      const int l = x == 0 ? width - 1 : x - 1, r = x + 1 == width ? 0 : x + 1;
      out[x] = (row[static_cast<std::size_t>(l)] + row[static_cast<std::size_t>(x)] +
                row[static_cast<std::size_t>(r)]) / 3;
    }
  }
  return grey;
}

// Row y of `grey` moved left by `shift` pixels, circularly, interpolated.
void MovedRow(const float* row, int width, double shift, float* out) {
  const double whole = std::floor(shift);
  const auto f = static_cast<float>(shift - whole);
  int from = static_cast<int>(std::fmod(whole, static_cast<double>(width)));
  if (from < 0) from += width;
  for (int x = 0, a = from; x < width; ++x) {
    const int b = a + 1 == width ? 0 : a + 1;
    out[x] = row[a] * (1 - f) + row[b] * f;
    a = b;
  }
}

// Sums over pairs of neighbouring rows, after each row has been moved by
// the drift found so far: how far the pair's edges still move (the
// gradient times the change), how strong the edges are, and how much the
// rows differ against how much they vary.
struct PairSums {
  double gradientChange = 0;
  double gradientSquare = 0;
  double changeSquare = 0;
  double variation = 0;
};

// Only edges that move by at most `limit` pixels between the two rows count:
// curves and slanted lines, which move further, would pull the estimate
// towards their own lean.
void SumPairs(const std::vector<float>& grey, int width, int height, double drift, double limit,
              std::vector<PairSums>& strips) {
  strips.assign(kStrips, PairSums{});
  std::vector<float> upper(static_cast<std::size_t>(width)), lower(upper.size());
  MovedRow(grey.data(), width, 0.0, upper.data());
  for (int y = 0; y + 1 < height; ++y) {
    MovedRow(grey.data() + static_cast<std::size_t>(y + 1) * static_cast<std::size_t>(width), width,
             drift * (y + 1), lower.data());
    PairSums& sums = strips[static_cast<std::size_t>(y) * kStrips / static_cast<std::size_t>(height - 1)];
    double mean = 0;
    for (int x = 0; x < width; ++x) mean += upper[static_cast<std::size_t>(x)] + lower[static_cast<std::size_t>(x)];
    mean /= 2.0 * width;
    for (int x = 0; x < width; ++x) {
      const int l = x == 0 ? width - 1 : x - 1, r = x + 1 == width ? 0 : x + 1;
      const double gradient = 0.25 * (upper[static_cast<std::size_t>(r)] - upper[static_cast<std::size_t>(l)] +
                                       lower[static_cast<std::size_t>(r)] - lower[static_cast<std::size_t>(l)]);
      const double change = lower[static_cast<std::size_t>(x)] - upper[static_cast<std::size_t>(x)];
      sums.changeSquare += change * change;
      if (std::abs(change) <= limit * std::abs(gradient)) {
        sums.gradientChange += gradient * change;
        sums.gradientSquare += gradient * gradient;
      }
      const double du = upper[static_cast<std::size_t>(x)] - mean, dl = lower[static_cast<std::size_t>(x)] - mean;
      sums.variation += du * du + dl * dl;
    }
    upper.swap(lower);
  }
}

}  // namespace

bool DriftThrough(double x0, double y0, double x1, double y1, double& drift) {
  if (!(std::abs(y1 - y0) >= 1e-9) || !std::isfinite(x0) || !std::isfinite(x1)) return false;
  drift = (x1 - x0) / (y1 - y0);
  return std::isfinite(drift);
}

void Shear(RgbPicture& picture, double drift) {
  Shear(picture.Bytes(), picture.Width(), picture.Height(), 3, drift);
}

void Shear(uint8_t* bytes, int width, int height, int channels, double drift) {
  if (bytes == nullptr || width < 1 || height < 1 || channels < 1 || !std::isfinite(drift)) return;
  drift = std::clamp(drift, -static_cast<double>(width), static_cast<double>(width));
  const auto w = static_cast<long>(width);
  const auto pixels = w * height;
  const std::size_t rowBytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(channels);
  const std::vector<uint8_t> source(bytes, bytes + rowBytes * static_cast<std::size_t>(height));
  const uint8_t* src = source.data();
  for (long y = 0; y < height; ++y) {
    const double s = drift * static_cast<double>(y);
    auto whole = static_cast<long>(std::floor(s));
    auto weight = static_cast<int>(std::lround((s - std::floor(s)) * 256));
    if (weight == 256) {
      ++whole;
      weight = 0;
    }
    uint8_t* out = bytes + rowBytes * static_cast<std::size_t>(y);
    const long start = y * w + whole;  // the stream pixel row y begins with
    if (start >= 0 && start + w < pixels) {
      // The common case: one stretch of the stream, blended with its
      // neighbour one pixel on.
      const uint8_t* a = src + static_cast<std::size_t>(start) * static_cast<std::size_t>(channels);
      const uint8_t* b = a + channels;
      const int keep = 256 - weight;
      for (std::size_t i = 0; i < rowBytes; ++i)
        out[i] = static_cast<uint8_t>((a[i] * keep + b[i] * weight + 128) >> 8);
      continue;
    }
    // Beyond either end of the stream the row wraps on itself.
    auto at = [&](long p) -> const uint8_t* {
      if (p < 0 || p >= pixels) {
        long x = (p - y * w) % w;
        if (x < 0) x += w;
        p = y * w + x;
      }
      return src + static_cast<std::size_t>(p) * static_cast<std::size_t>(channels);
    };
    for (long x = 0; x < w; ++x) {
      const uint8_t* a = at(start + x);
      const uint8_t* b = at(start + x + 1);
      for (int c = 0; c < channels; ++c)
        out[x * channels + c] =
            static_cast<uint8_t>((a[c] * (256 - weight) + b[c] * weight + 128) >> 8);
    }
  }
}

SlantEstimate EstimateSlant(const RgbPicture& picture) {
  return EstimateSlant(picture.Bytes(), picture.Width(), picture.Height(), 3);
}

SlantEstimate EstimateSlant(const uint8_t* bytes, int width, int height, int channels) {
  SlantEstimate estimate;
  if (bytes == nullptr || channels < 1 || width < kNarrowest || height < kFewestRows)
    return estimate;
  // Content that drifts by d pixels a row changes between neighbouring rows
  // by about -d times its slope along the row; the least-squares d over all
  // row pairs is a first estimate, and repeating it on rows already moved by
  // the estimate refines it beyond the range where that holds.
  const std::vector<float> grey = Brightness(bytes, width, height, channels);
  std::vector<PairSums> strips;
  double drift = 0;
  PairSums whole;
  for (int pass = 0; pass < kPasses; ++pass) {
    SumPairs(grey, width, height, drift, kLimits[std::min(pass, kLimitCount - 1)], strips);
    whole = PairSums{};
    for (const PairSums& s : strips) {
      whole.gradientChange += s.gradientChange;
      whole.gradientSquare += s.gradientSquare;
      whole.changeSquare += s.changeSquare;
      whole.variation += s.variation;
    }
    if (!(whole.gradientSquare > 0) || !(whole.variation > 0)) return estimate;
    const double step = std::clamp(whole.gradientChange / whole.gradientSquare, -kMostDrift, kMostDrift);
    drift -= step;
    if (pass >= kLimitCount - 1 && std::abs(step) < kSettled) break;
  }
  // Neighbouring rows must be alike once moved (noise is not), and the
  // strips must agree with the whole on what is left.
  const double coherence = 1.0 - whole.changeSquare / whole.variation;
  int agreeing = 0;
  for (const PairSums& s : strips)
    if (s.gradientSquare > 0 &&
        std::abs(s.gradientChange / s.gradientSquare - whole.gradientChange / whole.gradientSquare) <=
            kStripTolerance)
      ++agreeing;
  const double share = static_cast<double>(agreeing) / kStrips;
  if (coherence < kLeastCoherence || share < kLeastShare || std::abs(drift) > kMostDrift)
    return estimate;
  estimate.confident = true;
  estimate.drift = drift;
  estimate.confidence = std::min(1.0, share * coherence);
  return estimate;
}

SlantEstimate Straighten(RgbPicture& picture) {
  return Straighten(picture.Bytes(), picture.Width(), picture.Height(), 3);
}

SlantEstimate Straighten(uint8_t* bytes, int width, int height, int channels) {
  const SlantEstimate estimate = EstimateSlant(bytes, width, height, channels);
  if (estimate.confident && std::abs(estimate.drift) * (height - 1) >= 0.5)
    Shear(bytes, width, height, channels, estimate.drift);
  return estimate;
}

}  // namespace picture
