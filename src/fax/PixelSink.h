#pragma once
// Where the fax demodulator delivers its pixels: the line decoder in the
// receiver, a recorder in tests.

class IPixelSink {
 public:
  virtual ~IPixelSink() = default;
  // Takes `count` pixels (0 = high tone ... 255 = low tone). False when no
  // reception runs.
  virtual bool Process(const unsigned char* block, int count) = 0;
};
