#include "support/FuzzFile.h"

#include <sys/mman.h>
#include <unistd.h>

#include "support/Require.h"

FuzzFile::FuzzFile(const std::uint8_t* data, std::size_t size)
    : fd_(memfd_create("fuzz-input", MFD_CLOEXEC)) {
  Require(fd_ >= 0, "memfd_create works");
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = write(fd_, data + done, size - done);
    Require(n > 0, "the fuzz input fits its memory file");
    done += static_cast<std::size_t>(n);
  }
  Require(lseek(fd_, 0, SEEK_SET) == 0, "the memory file rewinds");
}

FuzzFile::~FuzzFile() {
  close(fd_);
}

std::string FuzzFile::Path() const {
  return "/proc/self/fd/" + std::to_string(fd_);
}
