// Tones from an audio file all the way through the capture: the file source
// cuts them into blocks for the half buffers, the conversion pairs the frames
// into the sample ring, and the demodulator reads the ring.

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <numbers>
#include <set>
#include <vector>

#include "audio/CSoundIn.h"
#include "common/Notifier.h"
#include "fax/CFaxDemodulator.h"
#include "support/TempFolder.h"

namespace {

class Host : public IFaxHost {
 public:
  bool IsReceiving() const override { return true; }
  void TerminateReception() override {}
  void TryAnotherFreq() override {}
  void SetFreq() override {}
};

class Pixels : public IPixelSink {
 public:
  bool Process(const unsigned char* block, int count) override {
    all.insert(all.end(), block, block + count);
    return true;
  }
  std::vector<unsigned char> all;
};

// Seconds of each tone at 44,100 frames a second, loud (0.9 of full scale):
// loud audio must keep its sign through the conversion. 0 Hz is silence.
void WriteTones(const std::string& path, const std::vector<std::pair<double, double>>& tones) {
  SF_INFO info{};
  info.samplerate = 44100;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  ASSERT_NE(file, nullptr);
  double phase = 0;
  for (const auto& [hz, seconds] : tones) {
    std::vector<short> frames(static_cast<std::size_t>(seconds * 44100));
    for (short& f : frames) {
      f = hz == 0 ? 0 : static_cast<short>(std::lround(0.9 * 32767 * std::sin(phase)));
      phase += 2 * std::numbers::pi * hz / 44100;
    }
    sf_write_short(file, frames.data(), static_cast<sf_count_t>(frames.size()));
  }
  sf_close(file);
}

// Pixels, one per pixel-clock step, over the whole file.
std::vector<unsigned char> Demodulate(const std::string& path) {
  SilentNotifier notifier;
  CSoundIn sc(notifier);
  CaptureConfig config;
  config.kind = CaptureConfig::Kind::File;
  config.filePath = path;
  config.paced = false;
  sc.Configure(config);
  EXPECT_TRUE(sc.Open());
  Host host;
  Pixels pixels;
  auto demod = std::make_unique<CFaxDemodulator>(sc, host, pixels);
  demod->ResetForReception();
  while (sc.PumpBlock()) {
    demod->PLL();  // converts the block into the ring
    demod->PLL();  // demodulates it
  }
  pixels.all.insert(pixels.all.end(), demod->abIn, demod->abIn + demod->outsize);
  return pixels.all;
}

std::set<int> Values(const std::vector<unsigned char>& pixels, double fromSecond,
                     double toSecond) {
  const double perSecond = 22050.0 / 8.613281;  // a file is read at the true pixel clock
  std::set<int> seen;
  for (auto k = static_cast<std::size_t>(fromSecond * perSecond);
       k < static_cast<std::size_t>(toSecond * perSecond) && k < pixels.size(); ++k)
    seen.insert(pixels[k]);
  return seen;
}

TEST(CapturePath, ToneFromAnAudioFileBecomesItsPixelValue) {
  TempFolder folder;
  const std::string path = folder / "tones.wav";
  // The silence keeps a period from spanning the change to 1000 Hz.
  WriteTones(path, {{1600, 2}, {2000, 2}, {2400, 1.99}, {0, 0.01}, {1000, 2}});
  const auto pixels = Demodulate(path);
  ASSERT_GE(pixels.size(), static_cast<std::size_t>(7.9 * 22050.0 / 8.613281));
  // Each tone settles within a few milliseconds; look inside each stretch.
  EXPECT_EQ(Values(pixels, 0.1, 1.9), std::set<int>{255});
  const std::set<int> middle = Values(pixels, 2.1, 3.9);
  EXPECT_TRUE(middle == std::set<int>{127} || middle == std::set<int>{128} ||
              middle == (std::set<int>{127, 128}));
  EXPECT_EQ(Values(pixels, 4.1, 5.9), std::set<int>{0});
  // 1000 Hz is outside the accepted periods: the estimate the silence left
  // (from the last period measured before it) stays.
  const std::set<int> before = Values(pixels, 5.995, 6.0);
  ASSERT_EQ(before.size(), 1u);
  EXPECT_EQ(Values(pixels, 6.0, 7.9), before);
}

}  // namespace
