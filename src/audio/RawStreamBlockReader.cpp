#include "audio/RawStreamBlockReader.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "audio/CSoundIn.h"

namespace {
constexpr int kCancelCheckMs = 50;
}

RawStreamBlockReader::RawStreamBlockReader(int fd) : fd_(fd), bytes_(kBlockBytes) {}

bool RawStreamBlockReader::WaitReadable() {
  pollfd entry{fd_, POLLIN, 0};
  while (!cancelled_.load()) {
    int ready = poll(&entry, 1, kCancelCheckMs);
    if (ready > 0 || (ready < 0 && errno != EINTR)) return true;  // read() tells what it is
  }
  return false;
}

std::size_t RawStreamBlockReader::ReadUpTo(unsigned char* bytes, std::size_t size) {
  std::size_t got = 0;
  while (got < size && !ended_) {
    if (!WaitReadable()) break;
    ssize_t n = read(fd_, bytes + got, size - got);
    if (n > 0) {
      got += static_cast<std::size_t>(n);
    } else if (n == 0) {
      ended_ = true;
    } else if (errno != EINTR) {
      ended_ = true;  // more reading will not cure it
      failure_ = std::strerror(errno);
    }
  }
  return got;
}

bool RawStreamBlockReader::ReadBlock(int16_t* frames) {
  std::size_t got = ReadUpTo(bytes_.data(), bytes_.size());
  if (got == 0) {
    if (ended_ && !anyAudio_ && failure_.empty()) failure_ = "it holds no audio";
    return false;
  }
  anyAudio_ = true;
  std::memset(bytes_.data() + got, 0, bytes_.size() - got);
  for (int i = 0; i < kFramesPerBlock; ++i) {
    auto low = static_cast<uint16_t>(bytes_[2 * i]);
    auto high = static_cast<uint16_t>(bytes_[2 * i + 1]);
    frames[i] = static_cast<int16_t>(static_cast<uint16_t>(low | (high << 8)));
  }
  return true;
}
