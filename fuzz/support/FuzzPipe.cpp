#include "support/FuzzPipe.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "support/Require.h"

FuzzPipe::FuzzPipe(std::vector<std::uint8_t> bytes, std::size_t piece) : bytes_(std::move(bytes)) {
  signal(SIGPIPE, SIG_IGN);
  int ends[2];
  Require(pipe2(ends, O_CLOEXEC) == 0, "a pipe can be made");
  readEnd_ = ends[0];
  writeEnd_ = ends[1];
  writer_ = std::thread([this, piece] { Send(std::max<std::size_t>(piece, 1)); });
}

FuzzPipe::~FuzzPipe() {
  close(readEnd_);  // a writer still blocked on a full pipe now fails and stops
  writer_.join();
}

void FuzzPipe::Send(std::size_t piece) {
  std::size_t done = 0;
  while (done < bytes_.size()) {
    const ssize_t n = write(writeEnd_, bytes_.data() + done, std::min(piece, bytes_.size() - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  close(writeEnd_);
}
