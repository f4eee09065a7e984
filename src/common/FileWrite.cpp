#include "common/FileWrite.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// errno of the first failure, 0 when every byte went out.
int WriteAll(int fd, const char* bytes, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, bytes + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) return ENOSPC;
    if (n < 0) return errno;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

}  // namespace

FileWriteResult WriteWholeFile(const std::string& path, const void* data, std::size_t size) {
  FileWriteResult result;
  const int fd = ::open(path.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0666);
  if (fd < 0) {
    result.reason = std::strerror(errno);
    return result;
  }
  result.created = true;
  int error = WriteAll(fd, static_cast<const char*>(data), size);
  if (::close(fd) != 0 && error == 0) error = errno;
  result.ok = error == 0;
  if (!result.ok) result.reason = std::strerror(error);
  return result;
}
