#include "common/FileWrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "common/Text.h"

namespace {

// errno of the first failure, 0 when every byte went out.
int WriteAll(int fd, const char* bytes, std::size_t size, WriteCall write) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = write(fd, bytes + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) return ENOSPC;
    if (n < 0) return errno;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

// "<folder>/.<name>.<pid>.<n>.part": hidden, in the target's own folder (a
// rename only replaces atomically within one file system), and unique among
// the writers of this and any other process.
std::string TemporaryNameFor(const std::string& path) {
  static std::atomic<unsigned> counter{0};
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  return folder + "." + name + Format(".%ld.%u.part", static_cast<long>(::getpid()), counter++);
}

// A descriptor for a new temporary file, or -1 with errno set.
int CreateTemporary(const std::string& path, std::string& temporary) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = TemporaryNameFor(path);
    const int fd = ::open(temporary.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// errno of the first failure of writing, flushing or closing; 0 when all
// went well. The descriptor is closed either way.
int FillAndClose(int fd, const void* data, std::size_t size, WriteCall write) {
  int error = WriteAll(fd, static_cast<const char*>(data), size, write);
  // A full disk or a failing device may only show when the data is flushed.
  if (error == 0 && ::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) error = errno;
  if (::close(fd) != 0 && error == 0 && errno != EINTR) error = errno;
  return error;
}

// Where the file really is: a link is followed, so that the link stays a
// link and its file gets the new bytes. A name that does not exist yet is
// its own target.
std::string ResolvedTarget(const std::string& path) {
  char resolved[PATH_MAX];
  return ::realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : path;
}

// Why the target cannot be replaced by a plain file ("" when it can): a
// rename would put a file in place of a folder, a device or a pipe.
std::string WhyNotReplaceable(const std::string& target) {
  struct stat st {};
  if (::stat(target.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return {};
  return S_ISDIR(st.st_mode) ? std::strerror(EISDIR) : "it is not a regular file";
}

}  // namespace

FileWriteResult WriteWholeFile(const std::string& path, const void* data, std::size_t size) {
  return WriteWholeFile(path, data, size, ::write);
}

FileWriteResult WriteWholeFile(const std::string& path, const void* data, std::size_t size,
                               WriteCall write) {
  FileWriteResult result;
  const std::string target = ResolvedTarget(path);
  result.reason = WhyNotReplaceable(target);
  if (!result.reason.empty()) return result;
  std::string temporary;
  const int fd = CreateTemporary(target, temporary);
  if (fd < 0) {
    result.reason = std::strerror(errno);
    return result;
  }
  result.created = true;
  int error = FillAndClose(fd, data, size, write);
  if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.c_str());
    result.reason = std::strerror(error);
    return result;
  }
  result.ok = true;
  return result;
}
