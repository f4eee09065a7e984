// Audio files and raw streams as capture sources: read, mixed, resampled,
// cut into 2-second blocks, paced or pumped.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <numbers>
#include <thread>
#include <vector>

#include "AudioTestSupport.h"
#include "audio/CSoundIn.h"

namespace {

using std::chrono::steady_clock;

// Repeatable noise from a fixed seed: a shorter pattern is a prefix of a longer one. The first two
// samples are then set to the 16-bit extremes, so count must be at least 2.
std::vector<int16_t> TestPattern(int count) {
  std::vector<int16_t> samples(count);
  uint32_t state = 12345;
  for (int i = 0; i < count; ++i) {
    state = state * 1664525u + 1013904223u;
    samples[i] = static_cast<int16_t>(state >> 16);
  }
  samples[0] = -32768;
  samples[1] = 32767;
  return samples;
}

// Frequency from the first and last rising zero crossing in [from, to),
// each placed between its two samples by linear interpolation.
double MeasuredFrequency(const std::vector<int16_t>& frames, int from, int to) {
  // Positions are never negative, so -1 marks that no crossing has been found yet.
  double first = -1, last = -1;
  int crossings = 0;
  for (int i = from + 1; i < to; ++i) {
    if (frames[i - 1] < 0 && frames[i] >= 0) {
      // The zero lies between the samples in proportion to their heights: from -300 to 100 it is
      // 300 / 400 = 0.75 of the way from i - 1 to i.
      double t = (i - 1) + static_cast<double>(-frames[i - 1]) / (frames[i] - frames[i - 1]);
      if (first < 0) first = t;
      last = t;
      ++crossings;
    }
  }
  // n crossings enclose n - 1 whole periods, so the range must hold at least two. Frames per
  // period turn into hertz through the sample rate.
  return (crossings - 1) * kSampleRate / (last - first);
}

int PeakLevel(const std::vector<int16_t>& frames, int from, int to) {
  int peak = 0;
  // Widened to int, -32768 gives the level 32768, which 16 bits cannot hold.
  for (int i = from; i < to; ++i) peak = std::max(peak, std::abs(static_cast<int>(frames[i])));
  return peak;
}

class FileSource : public testing::Test {
 protected:
  CaptureConfig FileConfig(const std::string& path, bool paced) {
    CaptureConfig config;
    config.kind = CaptureConfig::Kind::File;
    config.filePath = path;
    config.paced = paced;
    return config;
  }

  // Pumps the next block and returns it as it stands in the half buffer,
  // then lets CheckBuffers take it as the demodulators would.
  std::vector<int16_t> PumpedBlock() {
    // The index is read before pumping because the block lands in the half that is current at that
    // moment.
    const int index = sound_.datax.buffindex.load();
    EXPECT_TRUE(sound_.PumpBlock());
    EXPECT_TRUE(sound_.datax.buffready[index].load());
    // The copy is taken before CheckBuffers, while the half still belongs to this block.
    std::vector<int16_t> block(sound_.datax.wkbuff[index], sound_.datax.wkbuff[index] + kFramesPerBlock);
    EXPECT_TRUE(sound_.CheckBuffers());
    return block;
  }

  // Members are destroyed in reverse order, so sound_ goes first, while the notifier it refers to
  // and the folder with its files still exist.
  TempFolder dir_;
  RecordingNotifier notifier_;
  CSoundIn sound_{notifier_};
};

TEST_F(FileSource, StereoAt48kHzIsMixedAndResampledKeepingFrequencyAndLength) {
  constexpr int kRate = 48000;
  constexpr int kFrames = 3 * kRate;  // 3 s: one whole block and one half block
  // Two floats for each frame, left and right in turn.
  std::vector<float> stereo(2 * kFrames);
  for (int i = 0; i < kFrames; ++i) {
    const double tone = std::sin(2 * std::numbers::pi * 1000.0 * i / kRate);
    stereo[2 * i] = static_cast<float>(0.6 * tone);
    stereo[2 * i + 1] = static_cast<float>(0.2 * tone);
  }
  const std::string path = dir_ / "tone48k.wav";
  WriteAudioFile(path, kRate, 2, SF_FORMAT_WAV | SF_FORMAT_FLOAT, stereo);
  sound_.Configure(FileConfig(path, false));
  ASSERT_TRUE(sound_.Open()) << (notifier_.messages.empty() ? "" : notifier_.messages[0]);

  const auto first = PumpedBlock();
  // The range leaves out the first tenth of a second and the last 4,200 frames, so effects at the
  // ends of the block do not disturb the measurement.
  EXPECT_NEAR(MeasuredFrequency(first, 4410, 84000), 1000.0, 0.05);
  EXPECT_NEAR(PeakLevel(first, 4410, 84000), 0.4 * 32768, 0.4 * 32768 * 0.01);  // the channels' mean

  // 3 s at 44,100 Hz are 132,300 frames: 44,100 of them in the second block,
  // the rest of it silence.
  const auto second = PumpedBlock();
  // Measured from frame 0, because the tone has to run on across the block border without a gap.
  EXPECT_NEAR(MeasuredFrequency(second, 0, 44000), 1000.0, 0.05);
  EXPECT_NEAR(PeakLevel(second, 40000, 44000), 0.4 * 32768, 0.4 * 32768 * 0.02);
  // The resampler may ring slightly past the last real frame, so 100 frames are allowed before
  // exact silence is required.
  EXPECT_EQ(PeakLevel(second, 44100 + 100, kFramesPerBlock), 0);

  // A padded last block is still a delivered block. The end is only reported after a further pump
  // has found nothing, and later pumps keep returning false.
  EXPECT_FALSE(sound_.InputEnded());
  EXPECT_FALSE(sound_.PumpBlock());
  EXPECT_TRUE(sound_.InputEnded());
  EXPECT_FALSE(sound_.PumpBlock());
  EXPECT_TRUE(notifier_.messages.empty());
}

TEST_F(FileSource, MonoAt44kHzComesThroughSampleForSampleAndTheLastBlockIsPadded) {
  // 100,000 samples fill one block of 88,200 and leave 11,800 for the second, which ends in 76,400
  // zeros.
  const auto samples = TestPattern(100000);
  const std::string path = dir_ / "exact.wav";
  WriteMono16Wav(path, samples);
  sound_.Configure(FileConfig(path, false));
  ASSERT_TRUE(sound_.Open());

  const auto first = PumpedBlock();
  // Compared exactly, not within a tolerance: at the capture rate and with one channel, no sample
  // may be altered.
  EXPECT_EQ(first, std::vector<int16_t>(samples.begin(), samples.begin() + kFramesPerBlock));
  const auto second = PumpedBlock();
  std::vector<int16_t> expected(samples.begin() + kFramesPerBlock, samples.end());
  expected.resize(kFramesPerBlock, 0);
  EXPECT_EQ(second, expected);
  EXPECT_FALSE(sound_.PumpBlock());
  EXPECT_TRUE(sound_.InputEnded());

  // And the ring holds the pair means of everything, padding included.
  std::vector<int> means = PairMeans(samples.data(), kFramesPerBlock);
  // Blocks have an even length, so no pair spans two blocks and the means can be worked out for
  // each block and joined.
  const auto tail = PairMeans(expected.data(), kFramesPerBlock);
  means.insert(means.end(), tail.begin(), tail.end());
  EXPECT_EQ(ReadAllSamples(sound_), means);
}

TEST_F(FileSource, FloatSamplesAreClippedTo16Bits) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Written as float, so values beyond full scale and the NaN reach the reader unchanged. Scaling
  // is by 32768: 0.25 becomes 8192, 1.0 becomes 32768 and is cut to 32767, NaN becomes 0, and half
  // a step ends as 0.
  const std::vector<float> values = {1.5f, -1.5f, 0.25f, -0.25f, nan, 1.0f, -1.0f, 0.5f / 32768};
  const std::string path = dir_ / "loud.wav";
  WriteAudioFile(path, kSampleRate, 1, SF_FORMAT_WAV | SF_FORMAT_FLOAT, values);
  sound_.Configure(FileConfig(path, false));
  ASSERT_TRUE(sound_.Open());
  const auto block = PumpedBlock();
  const std::vector<int16_t> expected = {32767, -32768, 8192, -8192, 0, 32767, -32768, 0};
  EXPECT_EQ(std::vector<int16_t>(block.begin(), block.begin() + 8), expected);
}

template <size_t N>
std::string Bytes(const char (&literal)[N]) {
  // The length is passed because a string built from the pointer alone would stop at the first
  // NUL: the cut header below would shrink to six bytes. N counts the terminator, hence the minus
  // one.
  return std::string(literal, N - 1);  // NUL bytes included
}

// The name serves as file name and, up to its dot, as test name. When exists is false nothing is
// written and contents is ignored.
struct BadFileCase {
  std::string name;
  bool exists;
  std::string contents;
};

class UnreadableFile : public FileSource, public testing::WithParamInterface<BadFileCase> {};

TEST_P(UnreadableFile, OpenFailsWithAMessageNamingTheFileAndTheReason) {
  const std::string path = dir_ / GetParam().name;
  if (GetParam().exists) WriteBytes(path, GetParam().contents);
  sound_.Configure(FileConfig(path, false));
  EXPECT_FALSE(sound_.Open());
  ASSERT_EQ(notifier_.messages.size(), 1u);
  const std::string prefix = "Could not read the audio file " + path + ": ";
  // A search that may only match at position 0 tests whether the message starts with the prefix.
  // The next check needs only some reason after it, whatever its wording.
  EXPECT_EQ(notifier_.messages[0].rfind(prefix, 0), 0u) << notifier_.messages[0];
  EXPECT_GT(notifier_.messages[0].size(), prefix.size());
  EXPECT_FALSE(sound_.PumpBlock());

  // The program goes on: the next file opens normally.
  const std::string good = dir_ / "good.wav";
  // Ten samples are enough, since a short file is padded to one whole block.
  WriteMono16Wav(good, TestPattern(10));
  sound_.Configure(FileConfig(good, false));
  EXPECT_TRUE(sound_.Open());
  EXPECT_TRUE(sound_.PumpBlock());
}

// The last literal is broken before "data" because d and a are hex digits and would be read as
// part of the preceding escape.
INSTANTIATE_TEST_SUITE_P(
    Table, UnreadableFile,
    testing::Values(
        BadFileCase{"missing.wav", false, ""}, BadFileCase{"empty.wav", true, ""},
        BadFileCase{"notes.txt", true, "Station list\nDDH3 3855 kHz\nDDK3 7880 kHz\n"},
        BadFileCase{"cut.wav", true, Bytes("RIFF\x24\x08\x00\x00WAVEfmt \x10\x00")},
        // A well-formed header with no sample data at all.
        BadFileCase{"silent.wav", true,
                    Bytes("RIFF\x24\x00\x00\x00WAVEfmt \x10\x00\x00\x00\x01\x00\x01\x00"
                          "\x44\xac\x00\x00\x88\x58\x01\x00\x02\x00\x10\x00"
                          "data\x00\x00\x00\x00")}),
    [](const testing::TestParamInfo<BadFileCase>& param) {
      // Test names may hold only letters, digits and underscores, so "missing.wav" becomes
      // "missing".
      return param.param.name.substr(0, param.param.name.find('.'));
    });

TEST_F(FileSource, PacedFileDeliversBlocksThenSilenceUntilClosed) {
  const auto samples = TestPattern(kFramesPerBlock + kFramesPerBlock / 2);
  const std::string path = dir_ / "paced.wav";
  WriteMono16Wav(path, samples);
  auto config = FileConfig(path, true);
  // A tenth of a second instead of the two seconds a block lasts, to keep the test short.
  config.blockPeriodMs = 100;
  sound_.Configure(config);
  ASSERT_TRUE(sound_.Open());
  EXPECT_FALSE(sound_.PumpBlock());  // a paced source feeds itself

  int blocks = 0;
  const auto deadline = steady_clock::now() + std::chrono::seconds(20);
  // Four blocks are more than the one and a half the file holds, so the last two can only be
  // silence. The deadline turns a stalled source into a failure instead of a hang.
  while (blocks < 4 && steady_clock::now() < deadline) {
    if (sound_.CheckBuffers()) {
      ++blocks;
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  sound_.Close();
  ASSERT_EQ(blocks, 4);
  // A paced source goes on with silence after its file, so it never reports an end here.
  EXPECT_FALSE(sound_.InputEnded());

  std::vector<int16_t> padded = samples;
  // The 132,300 samples grow to 352,800, so the comparison also proves that the silence is exact
  // zeros. The ring must hold all four blocks unread.
  padded.resize(4 * kFramesPerBlock, 0);
  EXPECT_EQ(ReadAllSamples(sound_), PairMeans(padded.data(), 4 * kFramesPerBlock));
}

TEST_F(FileSource, CloseStopsAPacedFileAtOnce) {
  const std::string path = dir_ / "long.wav";
  WriteMono16Wav(path, TestPattern(kFramesPerBlock));
  auto config = FileConfig(path, true);
  config.blockPeriodMs = 60000;  // the thread sleeps a minute before its first block
  sound_.Configure(config);
  ASSERT_TRUE(sound_.Open());
  const auto start = steady_clock::now();
  sound_.Close();
  // Far less than the one-minute period, so Close has to wake the sleeping thread rather than wait
  // for it.
  EXPECT_LT(steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_FALSE(sound_.CheckBuffers());
}

// The reading position outlives Close and Open. It returns to the beginning in two cases: after a
// pump has found the end, or when Configure sets a source again, even with the same path.
TEST_F(FileSource, ReopeningContinuesTheRecordingAndStartsAgainOnceItRanOut) {
  const auto samples = TestPattern(2 * kFramesPerBlock);
  const std::string path = dir_ / "two.wav";
  WriteMono16Wav(path, samples);
  sound_.Configure(FileConfig(path, false));
  const std::vector<int16_t> first(samples.begin(), samples.begin() + kFramesPerBlock);
  const std::vector<int16_t> second(samples.begin() + kFramesPerBlock, samples.end());

  ASSERT_TRUE(sound_.Open());
  EXPECT_EQ(PumpedBlock(), first);
  sound_.Close();
  ASSERT_TRUE(sound_.Open());
  EXPECT_EQ(PumpedBlock(), second);  // the recording goes on, as a receiver would
  // This pump meets the end of the file, and that is what makes the next Open start over. Without
  // it the recording would merely count as paused.
  EXPECT_FALSE(sound_.PumpBlock());
  sound_.Close();
  ASSERT_TRUE(sound_.Open());
  EXPECT_EQ(PumpedBlock(), first);  // run out: it starts again
  sound_.Configure(FileConfig(path, false));
  ASSERT_TRUE(sound_.Open());
  EXPECT_EQ(PumpedBlock(), first);  // a new source starts at its beginning
}

TEST_F(FileSource, APacedFileClosedBetweenBlocksLosesNoBlock) {
  // Three blocks, so that a lost second block would show up as the audio of the third and not as
  // silence.
  const auto samples = TestPattern(3 * kFramesPerBlock);
  const std::string path = dir_ / "three.wav";
  WriteMono16Wav(path, samples);
  auto config = FileConfig(path, true);
  config.blockPeriodMs = 50;
  sound_.Configure(config);
  // Does for a paced source what PumpedBlock does for a pumped one: it waits for the ready flag,
  // copies the half, then hands it to CheckBuffers.
  auto nextBlock = [this] {
    const int index = sound_.datax.buffindex.load();
    const auto deadline = steady_clock::now() + std::chrono::seconds(20);
    while (!sound_.datax.buffready[index].load() && steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::vector<int16_t> block(sound_.datax.wkbuff[index],
                               sound_.datax.wkbuff[index] + kFramesPerBlock);
    EXPECT_TRUE(sound_.CheckBuffers());
    return block;
  };
  ASSERT_TRUE(sound_.Open());
  EXPECT_EQ(nextBlock(), std::vector<int16_t>(samples.begin(), samples.begin() + kFramesPerBlock));
  sound_.Close();
  // Anything the thread had already read for the next block must survive the Close, or this run
  // would begin with the third block.
  ASSERT_TRUE(sound_.Open());
  EXPECT_EQ(nextBlock(), std::vector<int16_t>(samples.begin() + kFramesPerBlock,
                                              samples.begin() + 2 * kFramesPerBlock));
  sound_.Close();
}

// Feeds the source through a pipe: the source reads fds_[0], the test writes to fds_[1], and
// closing the writing end marks the end of the stream.
class StreamSource : public FileSource {
 protected:
  void SetUp() override { ASSERT_EQ(pipe(fds_), 0); }
  void TearDown() override {
    // The source is closed first, so that no thread is still reading the descriptor when it is
    // closed below.
    sound_.Close();
    CloseWriter();
    close(fds_[0]);
  }
  void CloseWriter() {
    if (fds_[1] >= 0) close(fds_[1]);
    // The mark makes a second call harmless: the feeding thread closes the writer and TearDown
    // calls this again. A number closed twice could by then belong to another file.
    fds_[1] = -1;
  }
  CaptureConfig StreamConfig(bool paced) {
    CaptureConfig config;
    config.kind = CaptureConfig::Kind::Stream;
    config.streamFd = fds_[0];
    config.paced = paced;
    config.blockPeriodMs = 50;
    return config;
  }
  // Writes on a thread: a pipe holds far less than a block.
  std::thread Feed(std::string bytes) {
    // The thread owns its bytes, so the caller's string may go away. The caller must join it
    // before the test ends, because it uses the fixture's descriptors.
    return std::thread([this, bytes = std::move(bytes)] {
      size_t done = 0;
      while (done < bytes.size()) {
        // A write may accept only part of the data, so the loop goes on from the count reached.
        ssize_t n = write(fds_[1], bytes.data() + done, bytes.size() - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
      }
      CloseWriter();
    });
  }
  int fds_[2] = {-1, -1};
};

TEST_F(StreamSource, RawBytesBecomeBlocksWithTheOddLastBytePadded) {
  const auto samples = TestPattern(kFramesPerBlock + 1000);
  // 89,200 samples and one byte make 178,401 bytes, an odd number.
  std::string bytes = RawBytes(samples) + std::string(1, '\x7f');
  sound_.Configure(StreamConfig(false));
  ASSERT_TRUE(sound_.Open());
  auto feeder = Feed(bytes);

  const auto first = PumpedBlock();
  EXPECT_EQ(first, std::vector<int16_t>(samples.begin(), samples.begin() + kFramesPerBlock));
  const auto second = PumpedBlock();
  std::vector<int16_t> expected(samples.begin() + kFramesPerBlock, samples.end());
  // RawBytes puts the low byte first, so a lone 0x7f followed by a zero high byte is the sample
  // 127. It comes after the 1,000 real samples, and 87,199 zeros follow.
  expected.push_back(0x7f);  // the lone low byte, its high byte missing
  expected.resize(kFramesPerBlock, 0);
  EXPECT_EQ(second, expected);
  EXPECT_FALSE(sound_.PumpBlock());
  EXPECT_TRUE(sound_.InputEnded());
  feeder.join();
}

TEST_F(StreamSource, PacedStreamThenSilence) {
  const auto samples = TestPattern(kFramesPerBlock);
  sound_.Configure(StreamConfig(true));
  ASSERT_TRUE(sound_.Open());
  auto feeder = Feed(RawBytes(samples));

  int blocks = 0;
  const auto deadline = steady_clock::now() + std::chrono::seconds(20);
  // The second block comes after the writer has closed, so it shows that a paced stream also turns
  // to silence at its end.
  while (blocks < 2 && steady_clock::now() < deadline) {
    if (sound_.CheckBuffers()) {
      ++blocks;
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  feeder.join();
  sound_.Close();
  ASSERT_EQ(blocks, 2);
  std::vector<int16_t> padded = samples;
  padded.resize(2 * kFramesPerBlock, 0);
  EXPECT_EQ(ReadAllSamples(sound_), PairMeans(padded.data(), 2 * kFramesPerBlock));
}

// The writer stays open and sends nothing, so the read gets neither data nor an end. Close has to
// get the thread out of that wait by itself.
TEST_F(StreamSource, CloseDoesNotWaitForAStreamThatSendsNothing) {
  sound_.Configure(StreamConfig(true));
  ASSERT_TRUE(sound_.Open());
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the thread now waits in read
  const auto start = steady_clock::now();
  sound_.Close();
  EXPECT_LT(steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_FALSE(sound_.CheckBuffers());
}

TEST(StreamSourceConfig, MissingDescriptorIsReported) {
  RecordingNotifier notifier;
  CSoundIn sound(notifier);
  CaptureConfig config;
  config.kind = CaptureConfig::Kind::Stream;
  config.streamFd = -1;
  sound.Configure(config);
  EXPECT_FALSE(sound.Open());
  // One message and no more; its wording is left open.
  EXPECT_EQ(notifier.messages.size(), 1u);
}

TEST(DeviceSources, HaveNothingToPump) {
  RecordingNotifier notifier;
  CSoundIn sound(notifier);
  // Nothing is configured yet, so these checks pin down the defaults: a demodulator source, no
  // clock offset, nothing to pump and no end of input.
  EXPECT_FALSE(sound.PumpBlock());
  EXPECT_FALSE(sound.InputEnded());
  EXPECT_TRUE(sound.IsDemodulator());
  EXPECT_EQ(sound.ClockOffset(), 0);
  CaptureConfig config;
  config.kind = CaptureConfig::Kind::File;
  sound.Configure(config);
  EXPECT_FALSE(sound.IsDemodulator());
  // Choosing a file source is enough to change the offset to -59,339; neither a path nor a call to
  // Open is needed.
  EXPECT_EQ(sound.ClockOffset(), 8613281L - 8672620L);
}

}  // namespace
