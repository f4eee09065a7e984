#include "support/ScratchFolder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "support/Require.h"

namespace {

std::string Parent() {
  if (const char* tmp = std::getenv("TMPDIR"); tmp != nullptr && *tmp != '\0') return tmp;
  std::error_code ec;
  return std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : "/tmp";
}

std::string MakeFolder() {
  std::string pattern = Parent() + "/stormglass-fuzz-XXXXXX";
  Require(mkdtemp(pattern.data()) != nullptr, "a scratch folder can be made");
  return pattern;
}

void RemoveFolder() {
  std::error_code ec;
  std::filesystem::remove_all(ScratchFolder(), ec);
}

}  // namespace

const std::string& ScratchFolder() {
  static const std::string folder = MakeFolder();
  // Registered once the folder's name exists, so it runs before that name
  // is destroyed at exit.
  static const bool removedAtExit = std::atexit(RemoveFolder) == 0;
  (void)removedAtExit;
  return folder;
}
