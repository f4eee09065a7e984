#pragma once
// Capture runs at 44,100 frames per second; the demodulators work at 22,050
// samples per second. Two neighbouring frames become one sample, their mean,
// so the ring carries whole 16-bit samples: averaging the two bytes of one
// frame instead would mix high and low bytes and wreck every sample.

#include <cstdint>

// (a + b) / 2 on the int sum, truncated toward zero: loud audio never
// overflows or changes sign.
inline int MeanOfFramePair(int16_t a, int16_t b) {
  return (static_cast<int>(a) + static_cast<int>(b)) / 2;
}

// A sample goes into the ring low byte first.
inline unsigned char LowByte(int sample) {
  return static_cast<unsigned char>(static_cast<uint16_t>(sample) & 0xFF);
}
inline unsigned char HighByte(int sample) {
  return static_cast<unsigned char>(static_cast<uint16_t>(sample) >> 8);
}
