#pragma once
// Helpers shared by the fax tests: a reception control stand-in, a clock
// that stands still, a drawing surface that records, and pixel streams
// (tones, phasing lines) as the demodulator would deliver them.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "common/Clock.h"
#include "common/Drawing.h"
#include "common/MemorySettings.h"
#include "fax/CLineDecoder.h"
#include "fax/FaxHost.h"

class FakeHost : public IFaxHost {
 public:
  bool IsReceiving() const override { return receiving; }
  void TerminateReception() override {
    receiving = false;
    ++terminations;
  }
  void TryAnotherFreq() override { ++tries; }
  void SetFreq() override { ++retunes; }

  bool receiving = true;
  int terminations = 0;
  int tries = 0;
  int retunes = 0;
};

class FixedClock : public IClock {
 public:
  std::time_t Now() const override { return now; }
  std::time_t now = 1305641109;  // 17 May 2011 14:05:09 UTC
};

class RecordingSurface : public IDrawSurface {
 public:
  struct Preview {
    int x, y, width, height, firstRow, lastRow;
  };

  void ClientSize(int& w, int& h) const override {
    w = width;
    h = height;
  }
  void SetClientSize(int w, int h) override {
    width = w;
    height = h;
  }
  void SetPen(Rgb, int) override {}
  void DefaultPenAndBrush() override {}
  void Rectangle(int x, int y, int w, int h) override { rectangles.push_back({x, y, w, h}); }
  void Line(int x1, int y1, int x2, int y2) override { lines.push_back({x1, y1, x2, y2}); }
  void Text(const std::string& text, int, int) override { texts.push_back(text); }
  void ScaledImage(const uint8_t*, int, int, int x, int y, int w, int h, int first,
                   int last) override {
    previews.push_back({x, y, w, h, first, last});
  }

  int width = 320;
  int height = 635;
  std::vector<std::vector<int>> rectangles;
  std::vector<std::vector<int>> lines;
  std::vector<std::string> texts;
  std::vector<Preview> previews;
};

using Pixels = std::vector<uint8_t>;

// Pixel values run from 0 (high tone, white) to 255 (low tone, black).
inline constexpr uint8_t kWhite = 0;
inline constexpr uint8_t kBlack = 255;

// A tone of `frequency` Hz as alternating black and white at `rate` pixels per
// second, from pixel `first` of a continuous signal. Square: the hard
// black/white alternation that is sent; otherwise a sine.
inline Pixels TonePixels(double frequency, int rate, long first, long count, bool square = true,
                         double phase = 0) {
  Pixels out(static_cast<std::size_t>(count));
  for (long k = 0; k < count; ++k) {
    const double c = std::cos(2 * std::numbers::pi * frequency * (first + k) / rate + phase);
    out[static_cast<std::size_t>(k)] =
        square ? (c >= 0 ? kBlack : kWhite) : static_cast<uint8_t>(std::lround(127.5 + 127.5 * c));
  }
  return out;
}

inline Pixels Repeat(uint8_t value, long count) {
  return Pixels(static_cast<std::size_t>(count), value);
}

inline void Append(Pixels& to, const Pixels& more) {
  to.insert(to.end(), more.begin(), more.end());
}

// Hands all the pixels to the decoder as one block.
inline bool FeedWhole(CLineDecoder& decoder, Pixels pixels) {
  pixels.push_back(0);  // the byte after the block
  return decoder.Process(pixels.data(), static_cast<int>(pixels.size() - 1));
}

// Hands pixels to the decoder in blocks of 2560, as the demodulator does;
// what does not fill a block waits for more.
class PixelFeeder {
 public:
  explicit PixelFeeder(CLineDecoder& decoder) : decoder_(decoder) {}
  void Feed(const Pixels& pixels) {
    pending_.insert(pending_.end(), pixels.begin(), pixels.end());
    std::size_t used = 0;
    while (pending_.size() - used >= kBlock) {
      std::copy_n(pending_.begin() + static_cast<long>(used), kBlock, block_);
      block_[kBlock] = 0;
      decoder_.Process(block_, kBlock);
      used += kBlock;
      ++blocks;
      if (afterBlock) afterBlock();
    }
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<long>(used));
  }
  std::size_t Pending() const { return pending_.size(); }

  int blocks = 0;
  std::function<void()> afterBlock;

 private:
  static constexpr std::size_t kBlock = 2560;
  CLineDecoder& decoder_;
  Pixels pending_;
  unsigned char block_[kBlock + 1] = {};
};

// A decoder with its host, clock and settings, set up for one reception.
struct DecoderRig {
  DecoderRig(const std::string& speed, const std::string& ioc) {
    decoder = std::make_unique<CLineDecoder>(host, clock, settings);
    decoder->speed = speed;
    decoder->ioc = ioc;
    decoder->ResetForReception();
  }
  void ArmAutomaticStart(bool strict) {
    decoder->StrictAutostart = strict;
    decoder->StartToneDetected = false;
    decoder->AutoStartEngaged = true;
    decoder->AutoStartReceiving = false;
    decoder->testcycle = 0;
  }
  // Brightness (255 - pixel) of image row `row` at column x.
  int Brightness(int row, int x) const { return decoder->m_hDIB.Row(row)[3 * x]; }

  FakeHost host;
  FixedClock clock;
  MemorySettings settings;
  std::unique_ptr<CLineDecoder> decoder;
};

inline int LinePixels(const std::string& speed) {
  return speed == "240" ? 640 : 1280;
}
