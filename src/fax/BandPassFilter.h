#pragma once
// The optional band-pass filter in front of the fax tone detector: a 12th
// order recursive filter (denominator normalised, a[0] = 1) that passes about
// 1350 ... 2690 Hz at 22,050 samples per second, with some 40 dB of
// rejection below 1255 Hz and above 2877 Hz.

namespace bandpass {

inline constexpr int kOrder = 12;

inline constexpr double kB[kOrder + 1] = {
    0.01134000649107,  -0.09650041080431, 0.39707617752693,  -1.04932677644585, 1.99204668108408,
    -2.87298577787357, 3.23670396452781,  -2.87298577787408, 1.9920466810847,   -1.04932677644635,
    0.39707617752715,  -0.09650041080437, 0.01134000649108};

inline constexpr double kA[kOrder + 1] = {1.0,
                                          -9.364703033504,
                                          41.660957491369,
                                          -116.114829800827,
                                          225.444171159817,
                                          -320.892195461822,
                                          343.14621675499,
                                          -277.710017017218,
                                          168.84808763086,
                                          -75.259920649495,
                                          23.369129166453,
                                          -4.547045209013,
                                          0.42052547588};

// One output sample at ring position c of rings x (input) and y (output),
// both `mask` + 1 long (a power of two). The terms are summed one at a time,
// numerator before denominator, k = 1 ... 12, so that every build rounds the
// same way.
inline double Step(const double* x, const double* y, int c, int mask) {
  double sum = kB[0] * x[c];
  for (int k = 1; k <= kOrder; ++k) {
    const int j = (c - k) & mask;
    sum += kB[k] * x[j];
    sum -= kA[k] * y[j];
  }
  return sum;
}

}  // namespace bandpass
