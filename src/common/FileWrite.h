#pragma once
// Writing a whole file so that it is either there complete or not changed at
// all: the bytes go to a temporary file beside the target (created with
// permissions 0666 less the umask), every write, the flush to the disk and
// the close are checked, and only then is the temporary file renamed over
// the target. On any failure the temporary file is removed and whatever
// stood under the target name before is left as it was. A link is followed
// to its file; a folder, device or pipe under the name is never replaced.

#include <sys/types.h>

#include <cstddef>
#include <string>

struct FileWriteResult {
  bool ok = false;
  bool created = false;  // the file was created (the failure came later)
  std::string reason;    // why it failed, as the system says it
};

FileWriteResult WriteWholeFile(const std::string& path, const void* data, std::size_t size);

// The same with the system's write() replaced, so that tests can make a
// write fail part way through (a full disk, an I/O error).
using WriteCall = ssize_t (*)(int fd, const void* bytes, std::size_t count);
FileWriteResult WriteWholeFile(const std::string& path, const void* data, std::size_t size,
                               WriteCall write);
