#pragma once
// Blocks from a raw stream: signed 16-bit little-endian mono at 44,100 Hz on
// a file descriptor (a pipe, stdin or a plain file). The descriptor belongs to
// the caller and stays open.

#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

#include "audio/BlockReader.h"

class RawStreamBlockReader : public BlockReader {
 public:
  explicit RawStreamBlockReader(int fd);

  bool ReadBlock(int16_t* frames) override;
  void Cancel() override { cancelled_.store(true); }
  void Resume() override { cancelled_.store(false); }
  std::string Failure() const override { return failure_; }

 private:
  // Reads until `size` bytes arrived, the input ended or Cancel() was called;
  // returns the bytes read.
  std::size_t ReadUpTo(unsigned char* bytes, std::size_t size);
  // Waits for input in short slices so that Cancel() is noticed; false when
  // cancelled.
  bool WaitReadable();

  int fd_;
  bool ended_ = false;
  bool anyAudio_ = false;
  std::string failure_;
  std::atomic<bool> cancelled_{false};
  std::vector<unsigned char> bytes_;
};
