#include "telex/FskDemodulator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "telex/SpectrumDisplay.h"

namespace {
constexpr int kAccumulationPasses = 8;  // governer 1..8
constexpr int kSearchFirst = 750;       // peaks are searched in outAvg[750..4095]
constexpr int kPairCandidates = 30;     // PeakInd[1..29] may give the second tone
constexpr int kMinShift = 80;           // bins (107.7 Hz)
constexpr int kMaxShift = 672;          // bins (904.4 Hz)
constexpr int kLowestTone = 800;        // outAvg index (1076.7 Hz)
constexpr int kHighestTone = 2000;      // outAvg index (2691.7 Hz)
constexpr int kFirstValidPass = 10;
constexpr int kDecoding = 11;
constexpr int kPreservedDetect = 200;
// Whole-period reference tables need the same 2 pi that the tone indices
// were measured with.
constexpr double kTwoPi = 6.28318530717958;
}  // namespace

CFskDemodulator::CFskDemodulator(CFFT& fft, IDrawSurface& spectrum, IFskClient& client)
    : fft_(fft), spectrum_(spectrum), client_(client) {}

void CFskDemodulator::Start() {
  testex = 0;
  governer = 1;
  MagDelt = 0;
  outAvg.fill(0);
  imark = ispace = 0;
  circbuffer = 0;
  for (int k = 0; k < kPreservedDetect; ++k) detect[k] = 0;
  bReady = false;
  outsize = 0;
}

void CFskDemodulator::RestartAcquisition() {
  outAvg.fill(0);
  governer = 1;
  imark = ispace = 0;
  wkfreq = 0;
}

double CFskDemodulator::Magnitude(int bin) const {
  const double re = fft_.RealBOut[bin];
  const double im = fft_.ImagBOut[bin];
  return std::sqrt(re * re + im * im);
}

void CFskDemodulator::SpectrumPass() {
  for (int k = 0; k < kDetectSize; ++k) fftB[k] = detect[(circbuffer - k) & (kDetectSize - 1)];
  fft_.DoFFT(fftB.data(), kDetectSize);
  if (governer <= kAccumulationPasses) {
    for (int i = 1; i <= kSpectrumBins; ++i)
      outAvg[i - 1] = (outAvg[i - 1] + Magnitude(i)) / governer;
    governer += 1;
  } else {
    governer += 1;
    AverageSpectrum();
    FindPeaks();
    ChooseTones();
    if (!TonePairValid())
      RestartAcquisition();
    else if (governer == kFirstValidPass)
      SetUpCorrelator();
  }
  testex = 0;
}

void CFskDemodulator::AverageSpectrum() {
  for (int i = 1; i <= kSpectrumBins; ++i) outAvg[i - 1] = outAvg[i - 1] * 7 / 8 + Magnitude(i) / 8;
}

// Takes the 256 largest entries out of the averaged spectrum, largest first,
// the lowest index winning a tie, and leaves them zero in the running
// average. When nothing above zero is left, an entry keeps the index it had
// from the last pass (and that entry of outAvg is zeroed again).
//
// Picking the largest 256 times over, zeroing each pick, yields the positive
// entries in order of (value descending, index ascending); a partial sort in
// that order (select, then sort the selection) gives the same picks at a
// fraction of the cost.
void CFskDemodulator::FindPeaks() {
  int positive = 0;
  for (int k = kSearchFirst; k < kSpectrumBins; ++k)
    if (outAvg[k] > 0) candidates_[positive++] = k;
  const int found = positive < kPeakCount ? positive : kPeakCount;
  const auto larger = [this](int a, int b) {
    return outAvg[a] > outAvg[b] || (outAvg[a] == outAvg[b] && a < b);
  };
  if (found < positive)
    std::nth_element(candidates_.begin(), candidates_.begin() + found,
                     candidates_.begin() + positive, larger);
  std::sort(candidates_.begin(), candidates_.begin() + found, larger);
  for (int p = 0; p < found; ++p) {
    PeakInd[p] = candidates_[p];
    PeakVal[p] = outAvg[PeakInd[p]];
  }
  for (int p = 0; p < kPeakCount; ++p) {
    if (p >= found) PeakVal[p] = 0;
    outAvg[PeakInd[p]] = 0;
  }
}

// The strongest peak is one tone; the first of the next 29 peaks that lies
// more than 80 bins away from it is the other.
void CFskDemodulator::ChooseTones() {
  imark = PeakInd[0];
  for (int i = 1; i < kPairCandidates; ++i) {
    if (PeakInd[i] > imark + kMinShift || PeakInd[i] < imark - kMinShift) {
      ispace = PeakInd[i];
      break;
    }
  }
  if (ispace < imark) std::swap(imark, ispace);
}

bool CFskDemodulator::TonePairValid() const {
  const int shift = ispace - imark;
  if (shift < kMinShift || shift > kMaxShift) return false;
  for (int tone : {imark, ispace})
    if (tone < kLowestTone || tone > kHighestTone) return false;
  return true;
}

// The reference tables hold a whole number of periods, so J wraps from 16383
// to 0 without a phase jump.
void CFskDemodulator::SetUpCorrelator() {
  Theta1 = (ispace - 1) * kTwoPi / 16384;
  Theta2 = (imark - 1) * kTwoPi / 16384;
  for (int k = 0; k < kDetectSize; ++k) {
    SIN_TAB1[k] = std::sin(Theta1 * k);
    COS_TAB1[k] = std::cos(Theta1 * k);
    SIN_TAB2[k] = std::sin(Theta2 * k);
    COS_TAB2[k] = std::cos(Theta2 * k);
  }
  N = kCorrelatorLength - 1;
  Re1.fill(0);
  Im1.fill(0);
  Re2.fill(0);
  Im2.fill(0);
  governer = kDecoding;
  J = jInd = 0;
  M = 64;
  FreqOut = 0;
  Re1Sum = Im1Sum = Re2Sum = Im2Sum = 0;
  MagDelt = 0;
  client_.OnDecoderReset();
}

void CFskDemodulator::DrawSpectrum() {
  DrawToneSpectrum(spectrum_, fft_.RealBOut, fft_.ImagBOut, imark, ispace);
}
