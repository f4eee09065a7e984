// The half buffers and the sample ring: conversion of frame pairs, the wrap
// at 900,002 bytes for writer and reader, and the reset at every open.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <vector>

#include "AudioTestSupport.h"
#include "audio/CSoundIn.h"
#include "audio/FramePair.h"

namespace {

// Plays both ends of the capture path without a sound card. DeliverBlock puts a block of frames
// into a half buffer of datax, CheckBuffers turns each frame pair into one 16-bit mean stored as
// two bytes in holdriff, and ReadSample takes the samples out again. The writer's place is held in
// wkriff1 and rifcounter1, the reader's in riff and rifcounter, while rifcounter4 and rifcounter3
// are the running totals of bytes written and read. Conversion needs an opened CSoundIn, since a
// terminated one takes the block and writes nothing.
struct PairCase {
  int16_t a, b;
  int expected;
};

class FramePairTest : public testing::TestWithParam<PairCase> {};

// The sum has to be formed in a type wider than 16 bits: 30000 + 30000 is 60000, which an int16_t
// cannot hold.
TEST_P(FramePairTest, MeanIsTruncatedTowardZeroWithoutOverflow) {
  const auto& c = GetParam();
  EXPECT_EQ(MeanOfFramePair(c.a, c.b), c.expected);
}

// The row with -3 and 0 tells division from an arithmetic shift: -3 / 2 truncates to -1, while a
// shift would round down to -2.
INSTANTIATE_TEST_SUITE_P(Table, FramePairTest,
                         testing::Values(PairCase{30000, 30000, 30000},
                                         PairCase{-32768, -32768, -32768},
                                         PairCase{32767, 32767, 32767},
                                         PairCase{32767, -32768, 0},  // -1 / 2 truncates to 0
                                         PairCase{1, -2, 0},
                                         PairCase{-1, 2, 0},
                                         PairCase{-3, 0, -1},
                                         PairCase{3, 0, 1},
                                         PairCase{255, 256, 255},
                                         PairCase{0, 0, 0}));

TEST(FramePairBytes, LowByteFirstInTwosComplement) {
  EXPECT_EQ(LowByte(-32768), 0x00);
  EXPECT_EQ(HighByte(-32768), 0x80);
  EXPECT_EQ(LowByte(-1), 0xFF);
  EXPECT_EQ(HighByte(-1), 0xFF);
  EXPECT_EQ(LowByte(0x1234), 0x34);
  EXPECT_EQ(HighByte(0x1234), 0x12);
}

// A CSoundIn opened on a stream with nothing in it: the test then plays the
// capture side itself through DeliverBlock, as every source does.
class SampleRing : public testing::Test {
 protected:
  // Reading /dev/null gives end of input at once, so the stream adds no blocks of its own to those
  // a test delivers.
  void SetUp() override {
    devNull_ = open("/dev/null", O_RDONLY);
    ASSERT_GE(devNull_, 0);
    CaptureConfig config;
    config.kind = CaptureConfig::Kind::Stream;
    config.streamFd = devNull_;
    config.paced = false;
    sound_.Configure(config);
    ASSERT_TRUE(sound_.Open());
  }
  // The descriptor is closed only after sound_ has been closed, because sound_ was configured to
  // read from it.
  void TearDown() override {
    sound_.Close();
    close(devNull_);
  }

  // Block number `block` of a sample sequence that runs through the whole
  // 16-bit range; both frames of a pair carry the sample.
  static std::vector<int16_t> SequenceBlock(int block) {
    std::vector<int16_t> frames(kFramesPerBlock);
    for (int i = 0; i < kFramesPerBlock / 2; ++i) {
      // A block holds 44,100 pairs, so block 1 starts at sample 44,100 and the sequence runs on
      // without a break between blocks.
      const int16_t sample = SequenceSample(block * (kFramesPerBlock / 2) + i);
      frames[2 * i] = sample;
      frames[2 * i + 1] = sample;
    }
    return frames;
  }
  // 7919 is odd, so the values pass through all 65,536 possibilities before one repeats, and a
  // lost or shifted sample shows up. The product is formed as a long because sample 485,099, the
  // last of 11 blocks, gives about 3.8 billion, too much for a 32-bit int.
  static int16_t SequenceSample(int n) {
    return static_cast<int16_t>((static_cast<long>(n) * 7919 % 65536) - 32768);
  }

  // Declared before sound_, which is constructed with it and must be destroyed first.
  RecordingNotifier notifier_;
  CSoundIn sound_{notifier_};
  int devNull_ = -1;
};

TEST_F(SampleRing, NothingReadyConvertsNothing) {
  EXPECT_FALSE(sound_.CheckBuffers());
  EXPECT_EQ(sound_.rifcounter4, 0);
  EXPECT_FALSE(sound_.HasUnread());
}

TEST_F(SampleRing, BlockBecomesPairMeansLowByteFirst) {
  std::vector<int16_t> frames(kFramesPerBlock, 0);
  // The pair means are 30000, -32768, 0, -1 and 0x1235. Since 30000 is 0x7530, the first two bytes
  // in the ring are 0x30 and 0x75.
  const std::vector<int16_t> start = {30000, 30000, -32768, -32768, 1, -2, -3, 0, 0x1234, 0x1236};
  std::copy(start.begin(), start.end(), frames.begin());
  DeliverBlock(sound_.datax, frames.data());

  ASSERT_TRUE(sound_.CheckBuffers());
  // The total counts bytes. It equals the number of frames because two frames become one sample of
  // two bytes.
  EXPECT_EQ(sound_.rifcounter4, kFramesPerBlock);  // 44,100 samples, two bytes each
  const unsigned char* ring = sound_.holdriff;
  const std::vector<unsigned char> expectedBytes = {0x30, 0x75, 0x00, 0x80, 0x00, 0x00,
                                                    0xFF, 0xFF, 0x35, 0x12};
  EXPECT_EQ(std::vector<unsigned char>(ring, ring + expectedBytes.size()), expectedBytes);

  const auto samples = ReadAllSamples(sound_);
  ASSERT_EQ(samples.size(), static_cast<size_t>(kFramesPerBlock / 2));
  EXPECT_EQ(samples, PairMeans(frames.data(), kFramesPerBlock));
  EXPECT_EQ(sound_.rifcounter3, sound_.rifcounter4);
}

// Two deliveries before one CheckBuffers yield a single block, the newer one; the older is lost.
// The index then reads 1, the next delivery marks half 1 as ready, and the conversion after that
// brings the index back to 0.
TEST_F(SampleRing, HalfBuffersAlternateAndTheNewerBlockWins) {
  auto older = SequenceBlock(0);
  auto newer = SequenceBlock(1);
  DeliverBlock(sound_.datax, older.data());
  DeliverBlock(sound_.datax, newer.data());  // before the GUI side took the first
  ASSERT_TRUE(sound_.CheckBuffers());
  EXPECT_EQ(ReadAllSamples(sound_), PairMeans(newer.data(), kFramesPerBlock));
  EXPECT_EQ(sound_.datax.buffindex.load(), 1);
  EXPECT_FALSE(sound_.datax.buffready[0].load());

  DeliverBlock(sound_.datax, older.data());
  EXPECT_TRUE(sound_.datax.buffready[1].load());
  ASSERT_TRUE(sound_.CheckBuffers());
  EXPECT_EQ(sound_.datax.buffindex.load(), 0);
  EXPECT_EQ(ReadAllSamples(sound_), PairMeans(older.data(), kFramesPerBlock));
}

// After a full lap both sides continue at byte 1, not byte 0. Block 10 starts at byte 882,000, so
// the lap ends 18,002 bytes into it and the wrap falls in the middle of a conversion.
TEST_F(SampleRing, WriterAndReaderWrapAtTheSameByteToTheSecondByteOfTheAllocation) {
  // 11 blocks are 970,200 bytes: the lap of 900,002 bytes ends inside block 10.
  constexpr int kLapSamples = kRingLap / 2;  // 450,001
  std::vector<int> read;
  bool readerWrapped = false;
  for (int block = 0; block < 11; ++block) {
    auto frames = SequenceBlock(block);
    DeliverBlock(sound_.datax, frames.data());
    ASSERT_TRUE(sound_.CheckBuffers());
    // Emptying the ring after each block keeps at most one block unread, so the writer never
    // overtakes the reader during the 11 blocks.
    while (sound_.HasUnread()) {
      read.push_back(sound_.ReadSample());
      // The reader has to wrap as soon as it has taken the last sample of the lap, not at the
      // start of the next read.
      if (static_cast<int>(read.size()) == kLapSamples) {
        EXPECT_EQ(sound_.riff, sound_.holdriff + 1);
        EXPECT_EQ(sound_.rifcounter, 0);
        readerWrapped = true;
      }
    }
  }
  EXPECT_TRUE(readerWrapped);

  const int64_t written = 11LL * kFramesPerBlock;
  // The two totals run on across the wrap, while rifcounter1 and rifcounter count within the
  // current lap: 970,200 - 900,002 = 70,198 bytes.
  EXPECT_EQ(sound_.rifcounter4, written);
  EXPECT_EQ(sound_.rifcounter3, written);
  EXPECT_EQ(sound_.rifcounter1, written - kRingLap);
  EXPECT_EQ(sound_.wkriff1, sound_.holdriff + 1 + (written - kRingLap));
  EXPECT_EQ(sound_.riff, sound_.wkriff1);
  EXPECT_EQ(sound_.rifcounter, sound_.rifcounter1);

  // The first sample of the second lap sits at bytes 1 and 2; byte 0 still
  // holds the low byte of the very first sample.
  const int16_t lapStart = SequenceSample(kLapSamples);
  EXPECT_EQ(sound_.holdriff[1], LowByte(lapStart));
  EXPECT_EQ(sound_.holdriff[2], HighByte(lapStart));
  EXPECT_EQ(sound_.holdriff[0], LowByte(SequenceSample(0)));

  ASSERT_EQ(read.size(), static_cast<size_t>(written / 2));
  for (size_t n = 0; n < read.size(); ++n) {
    // A fatal check, so that one slip in the sequence gives one failure and not hundreds of
    // thousands.
    ASSERT_EQ(read[n], SequenceSample(static_cast<int>(n))) << "sample " << n;
  }
}

TEST_F(SampleRing, ReaderStopsWhenItHasReadAllThatWasWritten) {
  auto frames = SequenceBlock(3);
  DeliverBlock(sound_.datax, frames.data());
  ASSERT_TRUE(sound_.CheckBuffers());
  // Reads 44,099 of the 44,100 samples, so that the checks below fall on either side of the last
  // one.
  for (int n = 0; n < kFramesPerBlock / 2 - 1; ++n) sound_.ReadSample();
  EXPECT_TRUE(sound_.HasUnread());
  sound_.ReadSample();
  EXPECT_FALSE(sound_.HasUnread());
  EXPECT_EQ(sound_.rifcounter3, sound_.rifcounter4);
}

TEST_F(SampleRing, ReopenStartsWithAnEmptyRing) {
  auto first = SequenceBlock(0);
  DeliverBlock(sound_.datax, first.data());
  ASSERT_TRUE(sound_.CheckBuffers());
  // Moves the reader off its starting place; otherwise its zero counters after the reopening would
  // prove nothing.
  sound_.ReadSample();
  DeliverBlock(sound_.datax, first.data());  // left waiting in the other half

  // Opened again without a Close in between, so Open itself has to reset the counters, both
  // pointers and the waiting block.
  ASSERT_TRUE(sound_.Open());
  EXPECT_EQ(sound_.rifcounter, 0);
  EXPECT_EQ(sound_.rifcounter1, 0);
  EXPECT_EQ(sound_.rifcounter3, 0);
  EXPECT_EQ(sound_.rifcounter4, 0);
  EXPECT_EQ(sound_.riff, sound_.holdriff);
  EXPECT_EQ(sound_.wkriff1, sound_.holdriff);
  EXPECT_FALSE(sound_.HasUnread());
  EXPECT_EQ(sound_.datax.buffindex.load(), 0);
  EXPECT_FALSE(sound_.CheckBuffers());  // the waiting block belonged to the old reception

  auto second = SequenceBlock(5);
  DeliverBlock(sound_.datax, second.data());
  ASSERT_TRUE(sound_.CheckBuffers());
  EXPECT_EQ(ReadAllSamples(sound_), PairMeans(second.data(), kFramesPerBlock));
}

// The object is never opened here, and bTerminate is true from construction on.
TEST(SampleRingBeforeOpen, TerminatedCaptureConvertsNothing) {
  RecordingNotifier notifier;
  CSoundIn sound(notifier);
  EXPECT_TRUE(sound.bTerminate);
  std::vector<int16_t> frames(kFramesPerBlock, 1000);
  DeliverBlock(sound.datax, frames.data());
  EXPECT_FALSE(sound.CheckBuffers());
  EXPECT_EQ(sound.rifcounter4, 0);
  EXPECT_FALSE(sound.datax.buffready[0].load());  // the block was taken, not converted
  EXPECT_EQ(sound.datax.buffindex.load(), 0);
  EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(SampleRing, TerminateStopsConversionAtOnce) {
  auto frames = SequenceBlock(0);
  DeliverBlock(sound_.datax, frames.data());
  // Set after the delivery, so a block is ready and only the flag keeps CheckBuffers from
  // converting it.
  sound_.bTerminate = true;
  EXPECT_FALSE(sound_.CheckBuffers());
  EXPECT_EQ(sound_.rifcounter4, 0);
}

}  // namespace
