#include "picture/Straighten.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "picture/SlantSearch.h"

namespace picture {
namespace {

constexpr int kNarrowest = 32;   // columns: narrower pictures get no estimate
constexpr int kFewestRows = 32;  // rows: shorter pictures get no estimate
constexpr int kBandRows = 16;    // row pairs in a band that votes on its own
constexpr int kPasses = 6;       // refinements of the estimate, at most
// Rows are compared 3 and 24 apart: at 120 lines per minute and index 288
// the receiver writes two lines as three rows (a line, then the mean of it
// and the next, twice), so the drift between neighbouring rows goes by
// steps that differ row to row, while over any three rows it is the same.
constexpr int kNearGap = 3;
constexpr int kFarGap = 24;
// A search over whole-pixel shifts first finds the drift over kNearGap
// rows, far beyond kMostDrift: a row that is the mean of two lines shows
// each edge twice, a line's drift apart, and were the true shift outside
// the search, that half match inside it would pass for the drift. A drift
// found beyond kMostDrift leaves the picture alone. Over so few rows the
// best whole shift may be a pixel off (at 240 lines per minute every pixel
// is written twice, and even shifts match better), so a second search over
// kFarGap rows, within kFineDrift of the first, narrows it to well within a
// pixel there. Then the passes over rows kFarGap apart: an edge counts while
// it moves at most `limit` pixels between them; over so many rows what is
// left adds up to a measurable shift while the jitter of single line starts
// does not. How alike the rows are is judged kNearGap apart.
constexpr double kSearchDrift = 3 * kMostDrift;
constexpr double kFineDrift = 0.3;
struct Pass {
  int gap;
  double limit;
};
constexpr Pass kPlan[] = {{kFarGap, 1.0}, {kFarGap, 0.5}};
constexpr int kPlanLength = 2;
constexpr double kSettled = 1e-5;         // pixels per row: a smaller refinement ends them
constexpr double kLeastCoherence = 0.25;  // how alike rows kNearGap apart must be
constexpr double kLeastVariation = 0.05;  // of the mean: a pair that varies less says nothing
constexpr double kTolerance = 0.05;       // pixels per row apart a band may differ from the vote
constexpr double kLeastShare = 0.6;       // share of the bands with edges that must agree

// On a large picture, comparing every row costs far more than the estimate
// needs: the pairs then start only on every `step`-th row (a power of two,
// so the pairs' lower rows mostly are other pairs' upper rows), keeping at
// most about this many pixels per pass. A band still holds kBandRows pairs,
// so each band's vote rests on as much as on a small picture.
constexpr long kPairPixels = 1L << 19;
// The search tries every whole-pixel shift, so it reads fewer pairs: every
// `step`-th of those the passes read, at most about this many pixels.
constexpr long kSearchPixels = 1L << 17;

int RowStep(int width, int height, long pixels) {
  int step = 1;
  while (static_cast<long>(width) * height / step > pixels) step *= 2;
  return step;
}

// The brightness (sum of the channels) of the rows the passes compare, each
// smoothed along the row over three pixels so that one-pixel lines still
// overlap their neighbours' a pixel away. Worked out once, only for the rows
// read. Each row is followed by a copy of its first pixel, so that moving a
// row round the circle needs no wrapped index in its inner loop.
class Brightness {
 public:
  Brightness(const uint8_t* bytes, int width, int height, int channels, int step,
             const std::vector<int>& gaps)
      : width_(static_cast<std::size_t>(width)), slot_(static_cast<std::size_t>(height), -1) {
    int used = 0;
    for (int gap : gaps)
      for (int y = 0; y + gap < height; y += step)
        for (int row : {y, y + gap})
          if (slot_[static_cast<std::size_t>(row)] < 0)
            slot_[static_cast<std::size_t>(row)] = used++;
    grey_.resize(static_cast<std::size_t>(used) * (width_ + 1));
    std::vector<float> sums(width_);
    for (int y = 0; y < height; ++y) {
      if (slot_[static_cast<std::size_t>(y)] < 0) continue;
      float* row = grey_.data() +
                   static_cast<std::size_t>(slot_[static_cast<std::size_t>(y)]) * (width_ + 1);
      Smooth(bytes + static_cast<std::size_t>(y) * width_ * static_cast<std::size_t>(channels),
             channels, sums.data(), row);
      row[width_] = row[0];
    }
  }

  // Row y (width + 1 pixels, the last a copy of the first); only rows the
  // passes read (see the constructor's `gaps` and `step`).
  const float* Row(int y) const {
    return grey_.data() +
           static_cast<std::size_t>(slot_[static_cast<std::size_t>(y)]) * (width_ + 1);
  }

 private:
  void Smooth(const uint8_t* p, int channels, float* sums, float* out) const {
    const auto c = static_cast<std::size_t>(channels);
    for (std::size_t x = 0; x < width_; ++x) {
      int sum = 0;
      for (std::size_t i = 0; i < c; ++i) sum += p[x * c + i];
      sums[x] = static_cast<float>(sum);
    }
    for (std::size_t x = 0; x < width_; ++x) {
      const std::size_t l = x == 0 ? width_ - 1 : x - 1, r = x + 1 == width_ ? 0 : x + 1;
      out[x] = (sums[l] + sums[x] + sums[r]) / 3;
    }
  }

  std::size_t width_;
  std::vector<int> slot_;  // row -> its place in grey_, -1 when not read
  std::vector<float> grey_;
};

// A row (width + 1 pixels, the last a copy of the first) moved left by
// `shift` pixels, circularly, interpolated, into out[0 ... width - 1];
// out[-1] and out[width] get the circle's neighbours of the ends, for the
// slope at the ends.
void MovedRow(const float* __restrict row, int width, double shift, float* __restrict out) {
  const double whole = std::floor(shift);
  const auto f = static_cast<float>(shift - whole);
  int from = static_cast<int>(std::fmod(whole, static_cast<double>(width)));
  if (from < 0) from += width;
  // Two straight runs: the row from `from` to its end, then from its start.
  const int first = width - from;
  for (int x = 0; x < first; ++x) out[x] = row[from + x] * (1 - f) + row[from + x + 1] * f;
  for (int x = first; x < width; ++x) out[x] = row[x - first] * (1 - f) + row[x - first + 1] * f;
  out[-1] = out[width - 1];
  out[width] = out[0];
}

// How alike a pair of rows is: 1 less how much the rows differ against how
// much they vary (`weight`).
struct Likeness {
  float alike = 0;
  float weight = 0;
};

// Sums over pairs of rows `gap` apart, after each row has been moved by the
// drift found so far: how far the pair's edges still move (the gradient
// times the change) and how strong the edges are.
struct PairSums {
  double gradientChange = 0;
  double gradientSquare = 0;
};

// One pair of moved rows (each with its circle neighbours at [-1] and [w]).
// Only edges that move by at most `limit` pixels between the two rows
// count: curves and slanted lines, which move further, would pull the
// estimate towards their own lean. The test is written without a branch:
// whether an edge counts is as good as random, and a mispredicted branch
// per pixel would cost more than the rest of the sums. Returns how alike
// the rows are.
Likeness SumPair(const float* __restrict upper, const float* __restrict lower, std::size_t w,
                 float limit, PairSums& sums) {
  float mean = 0;
  for (std::size_t x = 0; x < w; ++x) mean += upper[x] + lower[x];
  mean /= 2.0f * static_cast<float>(w);
  const float limitSquare = limit * limit;
  // One row's sums in float (a row is short), the bands' in double.
  float gradientChange = 0, gradientSquare = 0, changeSquare = 0, variation = 0;
  for (std::size_t x = 0; x < w; ++x) {
    const float* u = upper + x;
    const float* l = lower + x;
    const float gradient = 0.25f * (u[1] - u[-1] + l[1] - l[-1]);
    const float change = l[0] - u[0];
    const float square = gradient * gradient;
    changeSquare += change * change;
    const auto counts = static_cast<float>(change * change <= limitSquare * square);
    gradientChange += counts * gradient * change;
    gradientSquare += counts * square;
    const float du = u[0] - mean, dl = l[0] - mean;
    variation += du * du + dl * dl;
  }
  sums.gradientChange += gradientChange;
  sums.gradientSquare += gradientSquare;
  return {variation > 0 ? 1.0f - changeSquare / variation : 0.0f, variation};
}

// Every `step`-th pair, each band of kBandRows pairs summed on its own, and
// how alike each pair's rows are. `scratch` holds two rows and their circle
// neighbours.
void SumPairs(const Brightness& grey, int width, int height, int step, double drift, int gap,
              double limit, std::vector<float>& scratch, std::vector<PairSums>& bands,
              std::vector<Likeness>& likeness) {
  const auto w = static_cast<std::size_t>(width);
  float* upper = scratch.data() + 1;
  float* lower = upper + w + 2;
  const int pairs = (height - gap - 1) / step + 1;
  bands.assign(static_cast<std::size_t>((pairs - 1) / kBandRows + 1), PairSums{});
  likeness.clear();
  for (int i = 0; i < pairs; ++i) {
    const int y = i * step;
    MovedRow(grey.Row(y), width, drift * y, upper);
    MovedRow(grey.Row(y + gap), width, drift * (y + gap), lower);
    likeness.push_back(SumPair(upper, lower, w, static_cast<float>(limit),
                               bands[static_cast<std::size_t>(i / kBandRows)]));
  }
}

struct Vote {
  bool ok = false;
  double step = 0;   // what the agreeing bands together say is left of the drift
  double share = 0;  // agreeing bands among those with edges
};

// The bands' median says what is left; the bands near it refine it
// together, one vote each: a band of start tone or phasing has far stronger
// edges than a chart and would outweigh all the others.
Vote Poll(const std::vector<PairSums>& bands, double tolerance) {
  std::vector<double> steps;
  for (const PairSums& band : bands)
    if (band.gradientSquare > 0) steps.push_back(band.gradientChange / band.gradientSquare);
  Vote vote;
  if (steps.empty()) return vote;
  std::vector<double> sorted = steps;
  std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(sorted.size() / 2),
                   sorted.end());
  const double median = sorted[sorted.size() / 2];
  double sum = 0;
  int agreeing = 0;
  for (double step : steps)
    if (std::abs(step - median) <= tolerance) {
      ++agreeing;
      sum += step;
    }
  vote.step = sum / agreeing;
  vote.ok = true;
  vote.share = static_cast<double>(agreeing) / static_cast<double>(steps.size());
  return vote;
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

namespace {

// Where row y starts in the pixel stream, relative to y * width: whole
// pixels, and the weight (of 256) of the pixel after.
struct RowShift {
  long whole = 0;
  int weight = 0;
};

RowShift ShiftOf(double drift, long y) {
  const double s = drift * static_cast<double>(y);
  RowShift shift{static_cast<long>(std::floor(s)),
                 static_cast<int>(std::lround((s - std::floor(s)) * 256))};
  if (shift.weight == 256) {
    ++shift.whole;
    shift.weight = 0;
  }
  return shift;
}

uint8_t Blend(uint8_t a, uint8_t b, int weight) {
  return static_cast<uint8_t>((a * (256 - weight) + b * weight + 128) >> 8);
}

struct Stream {
  long width = 0;
  long pixels = 0;
  int channels = 0;
};

// Row y where its stretch of the stream runs past either end of the
// picture: the row wraps on itself there. `held` holds the stream's pixels
// from `heldFrom` on, as they were before any row was rewritten.
void ShearWrappingRow(uint8_t* out, const uint8_t* held, long heldFrom, const Stream& st, long y,
                      RowShift shift) {
  const long w = st.width;
  auto at = [&](long p) -> const uint8_t* {
    if (p < 0 || p >= st.pixels) {
      long x = (p - y * w) % w;
      if (x < 0) x += w;
      p = y * w + x;
    }
    return held + static_cast<std::size_t>(p - heldFrom) * static_cast<std::size_t>(st.channels);
  };
  const long start = y * w + shift.whole;
  for (long x = 0; x < w; ++x) {
    const uint8_t* a = at(start + x);
    const uint8_t* b = at(start + x + 1);
    for (int c = 0; c < st.channels; ++c)
      out[x * st.channels + c] = Blend(a[c], b[c], shift.weight);
  }
}

bool Wraps(const Stream& st, long y, RowShift shift) {
  const long start = y * st.width + shift.whole;
  return start < 0 || start + st.width >= st.pixels;
}

}  // namespace

// In place. With a drift of 0 or more every row reads the stream at or
// after its own first pixel (before it, when negative), so rows rewritten
// top-down (bottom-up) read only pixels not yet rewritten, and no copy of
// the picture is needed. The few rows that wrap sit at the far end (last
// rows, or first) and are worked last from a copy of themselves.
void Shear(uint8_t* bytes, int width, int height, int channels, double drift) {
  if (bytes == nullptr || width < 1 || height < 1 || channels < 1 || !std::isfinite(drift)) return;
  drift = std::clamp(drift, -static_cast<double>(width), static_cast<double>(width));
  const Stream st{width, static_cast<long>(width) * height, channels};
  const auto ch = static_cast<std::size_t>(channels);
  const std::size_t rowBytes = static_cast<std::size_t>(width) * ch;
  const bool down = drift >= 0;
  // The wrapping rows: [wrapFirst, wrapLast], held before anything moves.
  long wrapFirst = height, wrapLast = -1;
  for (long y = 0; y < height; ++y)
    if (Wraps(st, y, ShiftOf(drift, y))) {
      wrapFirst = std::min(wrapFirst, y);
      wrapLast = y;
    }
  const long heldFrom = down ? wrapFirst * width : 0;
  const long heldTo = down ? st.pixels : (wrapLast + 1) * static_cast<long>(width);
  const std::vector<uint8_t> held(
      bytes + static_cast<std::size_t>(std::max(heldFrom, 0L)) * ch,
      bytes + static_cast<std::size_t>(std::max(heldTo, heldFrom)) * ch);
  for (long k = 0; k < height; ++k) {
    const long y = down ? k : height - 1 - k;
    const RowShift shift = ShiftOf(drift, y);
    if (Wraps(st, y, shift)) continue;
    uint8_t* out = bytes + rowBytes * static_cast<std::size_t>(y);
    const uint8_t* a = bytes + static_cast<std::size_t>(y * width + shift.whole) * ch;
    const uint8_t* b = a + ch;
    if (down) {
      for (std::size_t i = 0; i < rowBytes; ++i) out[i] = Blend(a[i], b[i], shift.weight);
    } else {
      for (std::size_t i = rowBytes; i-- > 0;) out[i] = Blend(a[i], b[i], shift.weight);
    }
  }
  for (long y = std::max(wrapFirst, 0L); y <= wrapLast; ++y)
    if (Wraps(st, y, ShiftOf(drift, y)))
      ShearWrappingRow(bytes + rowBytes * static_cast<std::size_t>(y), held.data(), heldFrom, st, y,
                       ShiftOf(drift, y));
}

SlantEstimate EstimateSlant(const RgbPicture& picture) {
  return EstimateSlant(picture.Bytes(), picture.Width(), picture.Height(), 3);
}

namespace {

// The search over every `step`-th pair of rows `gap` apart, within `within`
// of `around`; `step` a multiple of the passes' so that the rows are among
// those worked out.
bool SearchFrom(const Brightness& grey, int width, int height, int step, int gap, double around,
                double within, double& drift) {
  std::vector<slant::RowPair> pairs;
  for (int y = 0; y + gap < height; y += step) pairs.push_back({grey.Row(y), grey.Row(y + gap)});
  return slant::SearchDrift(pairs, width, gap, around, within, drift);
}

// How alike the moved rows of a pair are, as most of the picture has them:
// near 1 for a picture, 0 or less for noise. The median, because the few
// rows that differ from their neighbours (a grid line across the chart, the
// edge of a block of text) weigh the more the further apart the rows
// compared lie; of the pairs that vary, so that the black after a
// picture's end, which says nothing, does not count.
double CoherenceOf(const std::vector<Likeness>& likeness) {
  double total = 0;
  for (const Likeness& pair : likeness) total += pair.weight;
  const double least =
      kLeastVariation * total / static_cast<double>(std::max<std::size_t>(likeness.size(), 1));
  std::vector<float> varying;
  for (const Likeness& pair : likeness)
    if (pair.weight > 0 && pair.weight >= least) varying.push_back(pair.alike);
  if (varying.empty()) return 0.0;
  const auto middle = varying.begin() + static_cast<long>(varying.size() / 2);
  std::nth_element(varying.begin(), middle, varying.end());
  return *middle;
}

}  // namespace

SlantEstimate EstimateSlant(const uint8_t* bytes, int width, int height, int channels) {
  SlantEstimate estimate;
  if (bytes == nullptr || channels < 1 || width < kNarrowest || height < kFewestRows)
    return estimate;
  // Content that drifts by d pixels a row changes between rows g apart by
  // about -g d times its slope along the row: the least-squares d over the
  // row pairs is an estimate, and repeating it on rows already moved by the
  // estimate refines it beyond the range where that holds. Each band of
  // rows gives its own estimate and the bands vote: a few rows of start or
  // stop tone (stripes whose phase moves from row to row) or a change of
  // picture would otherwise pull the whole. The search puts the first
  // estimate within that range.
  const auto gapOf = [height](int gap) { return std::clamp(gap, 1, (height - 1) / 4); };
  const int near = gapOf(kNearGap), far = gapOf(kFarGap);
  const int rowStep = RowStep(width, height, kPairPixels);
  const Brightness grey(bytes, width, height, channels, rowStep, {near, far});
  const int searchStep = std::max(rowStep, RowStep(width, height, kSearchPixels));
  double coarse = 0, drift = 0;
  if (!SearchFrom(grey, width, height, searchStep, near, 0.0, kSearchDrift, coarse) ||
      !SearchFrom(grey, width, height, searchStep, far, coarse, kFineDrift, drift))
    return estimate;
  std::vector<float> scratch(2 * (static_cast<std::size_t>(width) + 2));
  std::vector<PairSums> bands;
  std::vector<Likeness> likeness;
  Vote vote;
  for (int pass = 0; pass < kPasses; ++pass) {
    const Pass& plan = kPlan[std::min(pass, kPlanLength - 1)];
    SumPairs(grey, width, height, rowStep, drift, far, plan.limit, scratch, bands, likeness);
    vote = Poll(bands, kTolerance * far);
    if (!vote.ok) return estimate;
    const double step = std::clamp(vote.step / far, -kMostDrift, kMostDrift);
    drift -= step;
    if (pass >= kPlanLength - 1 && std::abs(step) < kSettled) break;
  }
  // Rows must be alike once moved (noise is not).
  SumPairs(grey, width, height, rowStep, drift, near, kPlan[0].limit, scratch, bands, likeness);
  const double coherence = CoherenceOf(likeness);
  if (coherence < kLeastCoherence || vote.share < kLeastShare || std::abs(drift) > kMostDrift)
    return estimate;
  estimate.confident = true;
  estimate.drift = drift;
  estimate.confidence = std::clamp(vote.share * coherence, 0.0, 1.0);
  return estimate;
}

bool WorthShearing(double drift, int height) {
  return std::abs(drift) * (height - 1) >= 0.5;
}

SlantEstimate Straighten(RgbPicture& picture) {
  return Straighten(picture.Bytes(), picture.Width(), picture.Height(), 3);
}

SlantEstimate Straighten(uint8_t* bytes, int width, int height, int channels) {
  const SlantEstimate estimate = EstimateSlant(bytes, width, height, channels);
  if (estimate.confident && WorthShearing(estimate.drift, height))
    Shear(bytes, width, height, channels, estimate.drift);
  return estimate;
}

}  // namespace picture
