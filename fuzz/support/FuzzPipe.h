#pragma once
// A fuzz input arriving on a pipe, as standard input from another program
// does: a writer thread sends the bytes in pieces of `piece` bytes (so the
// reader sees short reads at varying places) and then closes its end. The
// reader may stop early; the writer then gives up (SIGPIPE is ignored while
// a FuzzPipe exists, so the write fails instead of ending the process).

#include <cstddef>
#include <cstdint>
#include <thread>
#include <vector>

class FuzzPipe {
 public:
  FuzzPipe(std::vector<std::uint8_t> bytes, std::size_t piece);
  ~FuzzPipe();
  FuzzPipe(const FuzzPipe&) = delete;
  FuzzPipe& operator=(const FuzzPipe&) = delete;

  int ReadEnd() const { return readEnd_; }

 private:
  void Send(std::size_t piece);

  std::vector<std::uint8_t> bytes_;
  int readEnd_ = -1;
  int writeEnd_ = -1;
  std::thread writer_;
};
