#pragma once
// Writing a whole file the way received pictures and texts are written:
// created or truncated with permissions 0666 less the umask, every byte
// checked, the close checked too.

#include <cstddef>
#include <string>

struct FileWriteResult {
  bool ok = false;
  bool created = false;  // the file was created (the failure came later)
  std::string reason;    // why it failed, as the system says it
};

FileWriteResult WriteWholeFile(const std::string& path, const void* data, std::size_t size);
