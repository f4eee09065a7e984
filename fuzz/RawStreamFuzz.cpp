// Any bytes as raw audio on standard input (signed 16-bit little-endian mono
// at 44,100 Hz, as `corvo-decode` reads it) through RawStreamBlockReader into
// CSoundIn's half buffers and the sample ring, from a memory file or from a
// pipe that delivers the bytes in pieces. The input's first two bytes say
// how: the stream is the rest repeated (first byte + 1) times, so short
// inputs still cross block boundaries anywhere; the second byte picks the
// memory file (0) or the pipe and its piece size. What must hold:
// - the capture opens;
// - it delivers exactly the blocks the bytes fill (the last one padded),
//   however the pipe splits them;
// - each ring sample is the mean of two frames decoded from the bytes, and
//   the padding (an odd last byte included) is silence.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "support/CaptureRun.h"
#include "support/FuzzFile.h"
#include "support/FuzzPipe.h"
#include "support/Require.h"

namespace {

constexpr int kMaxBlocks = 3;

struct StreamInput {
  std::vector<std::uint8_t> bytes;
  int piecesSelector = 0;  // 0 memory file, else pipe pieces of 37 * selector bytes
};

StreamInput Decode(const std::uint8_t* data, std::size_t size) {
  StreamInput input;
  if (size < 2) return input;
  input.piecesSelector = data[1];
  for (int copy = 0; copy <= data[0]; ++copy)
    input.bytes.insert(input.bytes.end(), data + 2, data + size);
  return input;
}

CaptureRun Capture(const StreamInput& input) {
  CaptureConfig config;
  config.kind = CaptureConfig::Kind::Stream;
  config.paced = false;
  std::unique_ptr<FuzzFile> file;
  std::unique_ptr<FuzzPipe> pipe;
  if (input.piecesSelector == 0) {
    file = std::make_unique<FuzzFile>(input.bytes.data(), input.bytes.size());
    config.streamFd = file->Descriptor();
  } else {
    pipe = std::make_unique<FuzzPipe>(input.bytes,
                                      37 * static_cast<std::size_t>(input.piecesSelector));
    config.streamFd = pipe->ReadEnd();
  }
  return RunCapture(config, kMaxBlocks);
}

int Frame(const std::vector<std::uint8_t>& bytes, std::size_t index) {
  const auto byte = [&](std::size_t at) { return at < bytes.size() ? bytes[at] : 0; };
  const int value = byte(2 * index) | byte(2 * index + 1) << 8;
  return value >= 32768 ? value - 65536 : value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const StreamInput input = Decode(data, size);
  const CaptureRun run = Capture(input);
  Require(run.opened, "a stream capture opens");
  const std::size_t filled = (input.bytes.size() + kBlockBytes - 1) / kBlockBytes;
  if (filled < static_cast<std::size_t>(kMaxBlocks)) {
    Require(run.ended, "the capture ends with its input");
    Require(static_cast<std::size_t>(run.blocks) == filled, "exactly the blocks the bytes fill");
  } else {
    Require(run.blocks == kMaxBlocks, "a capture goes on while there is input");
  }
  for (std::size_t i = 0; i < run.ring.size(); ++i) {
    const int mean = (Frame(input.bytes, 2 * i) + Frame(input.bytes, 2 * i + 1)) / 2;
    Require(run.ring[i] == mean, "each ring sample is the mean of two frames of the stream");
  }
  return 0;
}
