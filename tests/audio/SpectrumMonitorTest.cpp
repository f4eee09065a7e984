// The tuning spectrum: what it draws, and when it transforms.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "audio/CSpectrumMonitor.h"

namespace {

// Remembers every call, in order, as text; and the red bars by column.
class RecordingSurface : public IDrawSurface {
 public:
  // A fixed window size, so that the coordinates expected in the tests are constants.
  void ClientSize(int& width, int& height) const override {
    width = 230;
    height = 100;
  }
  void SetClientSize(int, int) override { calls.push_back("SetClientSize"); }
  void SetPen(Rgb colour, int width) override {
    // Kept so that Line can tell red bars from green markers.
    pen = colour;
    calls.push_back("Pen " + std::to_string(colour.r) + "," + std::to_string(colour.g) + "," +
                    std::to_string(colour.b) + " " + std::to_string(width));
  }
  void DefaultPenAndBrush() override { calls.push_back("Default"); }
  void Rectangle(int x, int y, int w, int h) override {
    calls.push_back("Rect " + std::to_string(x) + "," + std::to_string(y) + "," +
                    std::to_string(w) + "," + std::to_string(h));
  }
  void Line(int x1, int y1, int x2, int y2) override {
    calls.push_back("Line " + std::to_string(x1) + "," + std::to_string(y1) + "," +
                    std::to_string(x2) + "," + std::to_string(y2));
    // y grows downward, so a bar drawn from 67 up to 57 has height 10. Bars arrive from left to
    // right starting at x = 0, which lets the tests use the column as the index into this list.
    if (pen == Rgb{255, 0, 0}) bars.push_back({x1, y1 - y2});
  }
  void Text(const std::string&, int, int) override { calls.push_back("Text"); }
  void ScaledImage(const uint8_t*, int, int, int, int, int, int, int, int) override {
    calls.push_back("Image");
  }

  struct Bar {
    int x, height;
  };
  std::vector<std::string> calls;
  std::vector<Bar> bars;
  Rgb pen;
};

class SpectrumMonitor : public testing::Test {
 protected:
  // A tone of `hz` at 22,050 samples per second written into the ring so
  // that its newest sample is at `position`.
  void FillTone(double hz, double amplitude, int position) {
    for (int age = 0; age < static_cast<int>(kFftSize); ++age) {
      // The ring size is added before the remainder is taken, since the difference can be
      // negative: position 5000 with age 5001 gives -1, which becomes 16383.
      const int index = (position - age + static_cast<int>(kFftSize)) % static_cast<int>(kFftSize);
      // Time falls as age grows, so the tone runs forward up to its newest sample.
      const double t = (100000.0 - age) / 22050.0;
      detect_[index] = amplitude * std::sin(2 * std::numbers::pi * hz * t);
    }
  }

  // Declared before monitor_, which is built on it and has to be destroyed first.
  std::unique_ptr<CFFT> fft_ = std::make_unique<CFFT>();
  std::unique_ptr<CSpectrumMonitor> monitor_ = std::make_unique<CSpectrumMonitor>(*fft_);
  std::vector<double> detect_ = std::vector<double>(kFftSize, 0.0);
};

// Column n shows bin 16 * (n + 1), with the magnitude divided by 200,000 and truncated. The values
// planted in fft_ survive because the first Update after a Reset does not transform.
TEST_F(SpectrumMonitor, DrawsClearRedBarsAndGreenMarkersInOrder) {
  fft_->RealBOut[16] = 2.0e6;      // column 0: h = trunc(10.0) = 10
  fft_->ImagBOut[32] = -3.99e5;    // column 1: h = trunc(1.995) = 1
  fft_->RealBOut[16 * 199] = 3e6;  // the last column, x = 198
  fft_->ImagBOut[16 * 199] = 4e6;  // |X| = 5e6: h = 25
  fft_->RealBOut[0] = 1e9;         // bin 0 is not drawn
  RecordingSurface surface;
  monitor_->Reset();
  monitor_->Update(detect_.data(), 0, surface);

  // Two calls clear the window, one sets the red pen, 199 draw bars, one sets the green pen and
  // two draw markers.
  ASSERT_EQ(surface.calls.size(), 2u + 1u + 199u + 1u + 2u);
  EXPECT_EQ(surface.calls[0], "Default");
  EXPECT_EQ(surface.calls[1], "Rect 0,0,230,100");
  EXPECT_EQ(surface.calls[2], "Pen 255,0,0 1");
  EXPECT_EQ(surface.calls[3], "Line 0,67,0,57");
  EXPECT_EQ(surface.calls[4], "Line 1,67,1,66");
  EXPECT_EQ(surface.calls[5], "Line 2,67,2,67");
  EXPECT_EQ(surface.calls[201], "Line 198,67,198,42");
  EXPECT_EQ(surface.calls[202], "Pen 0,255,0 1");
  // A bin is 22050 / 16384, about 1.346 Hz, wide. Column 72 is bin 1168, near 1572 Hz, and column
  // 108 is bin 1744, near 2347 Hz.
  EXPECT_EQ(surface.calls[203], "Line 72,88,72,0");
  EXPECT_EQ(surface.calls[204], "Line 108,88,108,0");
}

TEST_F(SpectrumMonitor, TransformsEverySecondBlockAndRedrawsTheLastResultBetween) {
  FillTone(1572.0, 10000.0, 5000);
  monitor_->Reset();
  // Clears the real part of the bin behind column 72, so that a bar there can come only from a new
  // transform.
  fft_->RealBOut[16 * 73] = 0.0;

  RecordingSurface first;
  monitor_->Update(detect_.data(), 5000, first);  // block 1 of the reception: no transform yet
  EXPECT_EQ(monitor_->latch, 1);
  EXPECT_EQ(fft_->RealBOut[16 * 73], 0.0);
  EXPECT_EQ(first.bars[72].height, 0);

  RecordingSurface second;
  monitor_->Update(detect_.data(), 5000, second);
  EXPECT_EQ(monitor_->latch, 0);
  EXPECT_GT(second.bars[72].height, 0);

  RecordingSurface third;  // no new transform: the same bars again
  monitor_->Update(detect_.data(), 5000, third);
  EXPECT_EQ(monitor_->latch, 1);
  EXPECT_EQ(third.calls, second.calls);
}

TEST_F(SpectrumMonitor, ToneOf1572HzPeaksUnderTheLeftMarker) {
  FillTone(1572.0, 10000.0, 12345);
  RecordingSurface surface;
  // With latch at 1 the next Update transforms at once, with no block to skip first.
  monitor_->latch = 1;
  monitor_->Update(detect_.data(), 12345, surface);
  ASSERT_EQ(surface.bars.size(), 199u);
  int tallest = 0;
  for (const auto& bar : surface.bars) {
    if (bar.height > surface.bars[tallest].height) tallest = bar.x;
  }
  EXPECT_EQ(tallest, 72);
  // Amplitude 10,000 over 16384 samples: |X| is about 8.2e7, h about 409.
  EXPECT_NEAR(surface.bars[72].height, 409, 10);
}

// Each ring cell holds its own index, so fftB shows the order of reading: from position 1 it goes
// 1, 0, 16383 and on down to 2.
TEST_F(SpectrumMonitor, TakesTheNewestSamplesFirstWrappingBelowZero) {
  for (unsigned i = 0; i < kFftSize; ++i) detect_[i] = i;
  RecordingSurface surface;
  monitor_->latch = 1;
  monitor_->Update(detect_.data(), 1, surface);
  EXPECT_EQ(monitor_->fftB[0], 1.0);
  EXPECT_EQ(monitor_->fftB[1], 0.0);
  EXPECT_EQ(monitor_->fftB[2], 16383.0);
  EXPECT_EQ(monitor_->fftB[kFftSize - 1], 2.0);
  EXPECT_EQ(monitor_->fftc, 1);  // once round the ring
}

}  // namespace
