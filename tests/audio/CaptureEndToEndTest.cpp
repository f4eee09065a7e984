// Real PortAudio input streams and recordCallback, on ALSA file-plugin
// devices that read a raw recording as fast as they are asked. Because the
// callbacks then follow each other within a millisecond, each test takes one
// block: it waits for the first ready flag, closes the capture so the half
// buffer rests, and checks that the ring received exactly the pair means of
// one whole block of the recording.

#include <gtest/gtest.h>
#include <portaudio.h>

#include <chrono>
#include <memory>
#include <thread>

#include "CaptureFixture.h"

namespace {

constexpr long kRecordingBlocks = 100;  // far more than a test captures

class CaptureEndToEnd : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new TempFolder;
    const std::string recording = *dir_ / "recording.raw";
    WriteRecording(recording, kRecordingBlocks * kFramesPerBlock);
    // "usb1209" takes an argument, so the listed name "usb1209:0x5747"
    // (the demodulator's id as it appears in a device name) opens it.
    UseAlsaDevices(*dir_ / "asound.conf",
                   FilePcm("faxin", recording, "null") +
                       FilePcm("usb1209", recording, "null", true) +
                       "pcm.\"usb1209:0x5747\" { type null }\n");
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }

  // Opens, waits for the first block, closes; true when a block came.
  bool CaptureOneBlock(CSoundIn& sound) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!sound.datax.buffready[0].load(std::memory_order_acquire)) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::yield();
    }
    sound.Close();
    return true;
  }

  // The block of the recording that the ring holds, or -1.
  long BlockInRing(CSoundIn& sound) {
    const auto samples = ReadAllSamples(sound);
    if (samples.size() != static_cast<size_t>(kFramesPerBlock / 2)) return -1;
    for (long block = 0; block < kRecordingBlocks; ++block) {
      const auto frames = RecordingBlock(block);
      if (PairMeans(frames.data(), kFramesPerBlock) == samples) return block;
    }
    return -1;
  }

  static TempFolder* dir_;
  RecordingNotifier notifier_;
};

TempFolder* CaptureEndToEnd::dir_ = nullptr;

TEST_F(CaptureEndToEnd, NamedInputDeviceFillsTheRingWithWholeConvertedBlocks) {
  CSoundIn sound(notifier_);
  CaptureConfig config;
  config.kind = CaptureConfig::Kind::Device;
  config.deviceName = "faxin";
  config.closeWaitMs = 0;
  sound.Configure(config);

  ASSERT_TRUE(sound.Open()) << (notifier_.messages.empty() ? "" : notifier_.messages[0]);
  EXPECT_FALSE(sound.bTerminate);
  EXPECT_EQ(std::string(Pa_GetDeviceInfo(sound.SoundIndex)->name), "faxin");
  EXPECT_EQ(sound.inputParameters.channelCount, 1);
  EXPECT_EQ(sound.inputParameters.sampleFormat, paInt16);
  ASSERT_TRUE(CaptureOneBlock(sound));

  ASSERT_TRUE(sound.CheckBuffers());
  EXPECT_EQ(sound.rifcounter4, kFramesPerBlock);
  const long block = BlockInRing(sound);
  EXPECT_GE(block, 0) << "the ring holds no whole block of the recording";
  EXPECT_TRUE(notifier_.messages.empty());  // no "Error Close", no "Error Term"
}

TEST_F(CaptureEndToEnd, DemodulatorIsFoundThroughTheCardListAndRecorded) {
  CSoundIn sound(notifier_);
  CaptureConfig config;
  config.kind = CaptureConfig::Kind::Demodulator;
  config.procRoot = std::string(SG_SOURCE_DIR) + "/tests/audio/fixtures/asound/demod_kernel_form";
  config.usbId = "1209:5747";
  config.closeWaitMs = 0;
  sound.Configure(config);

  ASSERT_TRUE(sound.Open()) << (notifier_.messages.empty() ? "" : notifier_.messages[0]);
  EXPECT_EQ(std::string(Pa_GetDeviceInfo(sound.SoundIndex)->name), "usb1209:0x5747");
  ASSERT_TRUE(CaptureOneBlock(sound));
  ASSERT_TRUE(sound.CheckBuffers());
  EXPECT_GE(BlockInRing(sound), 0) << "the ring holds no whole block of the recording";
  EXPECT_TRUE(notifier_.messages.empty());
}

TEST_F(CaptureEndToEnd, UnknownDeviceNameIsReported) {
  CSoundIn sound(notifier_);
  CaptureConfig config;
  config.kind = CaptureConfig::Kind::Device;
  config.deviceName = "no such input";
  sound.Configure(config);
  EXPECT_FALSE(sound.Open());
  EXPECT_EQ(notifier_.messages,
            std::vector<std::string>{"No audio input device named \"no such input\" was found"});
}

TEST_F(CaptureEndToEnd, ReopeningStartsAFreshReception) {
  CSoundIn sound(notifier_);
  CaptureConfig config;
  config.kind = CaptureConfig::Kind::Device;
  config.deviceName = "faxin";
  config.closeWaitMs = 0;
  sound.Configure(config);
  for (int reception = 0; reception < 2; ++reception) {
    ASSERT_TRUE(sound.Open());
    EXPECT_EQ(sound.rifcounter4, 0);
    ASSERT_TRUE(CaptureOneBlock(sound));
    ASSERT_TRUE(sound.CheckBuffers());
    EXPECT_GE(BlockInRing(sound), 0);
  }
  EXPECT_TRUE(notifier_.messages.empty());
}

}  // namespace
