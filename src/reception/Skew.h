#pragma once
// The pixel clock adjustment: "SSkew" moves in steps of 20 between
// 8670060 and 8675180 and is shown as 0 ... 256 (128 for the default).

inline constexpr int kSkewMin = 8670060;
inline constexpr int kSkewMax = 8675180;
inline constexpr int kSkewStep = 20;

inline int SkewLeft(int skew) { return skew + kSkewStep > kSkewMax ? kSkewMax : skew + kSkewStep; }
inline int SkewRight(int skew) { return skew - kSkewStep < kSkewMin ? kSkewMin : skew - kSkewStep; }
// The value shown in the toolbar's skew box and edited in the properties.
inline int SkewDisplay(int skew) { return (skew - kSkewMin) / kSkewStep; }
inline int SkewFromDisplay(int shown) { return shown * kSkewStep + kSkewMin; }
