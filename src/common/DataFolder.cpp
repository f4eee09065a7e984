#include "common/DataFolder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "common/FileWrite.h"

#ifndef STORMGLASS_BUILD_TREE
#define STORMGLASS_BUILD_TREE ""
#endif
#ifndef STORMGLASS_BUILD_DATA
#define STORMGLASS_BUILD_DATA ""
#endif
#ifndef STORMGLASS_INSTALL_DATA
#define STORMGLASS_INSTALL_DATA "/usr/local/share/stormglass"
#endif

namespace fs = std::filesystem;

namespace {

bool IsInside(const std::string& path, const std::string& folder) {
  if (path.empty() || folder.empty()) return false;
  std::error_code ec;
  const fs::path p = fs::weakly_canonical(path, ec);
  if (ec) return false;
  const fs::path f = fs::weakly_canonical(folder, ec);
  if (ec) return false;
  auto [folderEnd, pathPos] = std::mismatch(f.begin(), f.end(), p.begin(), p.end());
  (void)pathPos;
  return folderEnd == f.end();
}

// A copy that cannot be completed (a full disk) leaves nothing half-written
// for the next start to take as the user's own file.
bool CopyWhole(const std::string& from, const std::string& to) {
  std::ifstream in(from, std::ios::binary);
  if (!in) return false;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return WriteWholeFile(to, bytes.data(), bytes.size()).ok;
}

}  // namespace

std::string ChooseDataFolder(const DataFolderCandidates& c) {
  if (!c.fromEnvironment.empty()) return c.fromEnvironment;
  if (IsInside(c.executable, c.buildTree)) return c.buildData;
  return c.installed;
}

std::string DataFolder() {
  DataFolderCandidates c;
  if (const char* env = std::getenv("STORMGLASS_DATA")) c.fromEnvironment = env;
  std::error_code ec;
  c.executable = fs::read_symlink("/proc/self/exe", ec).string();
  c.buildTree = STORMGLASS_BUILD_TREE;
  c.buildData = STORMGLASS_BUILD_DATA;
  c.installed = STORMGLASS_INSTALL_DATA;
  return ChooseDataFolder(c);
}

SeedResult SeedUserFolder(const std::string& seedFolder, const std::string& userFolder) {
  SeedResult result;
  std::error_code ec;
  // Received pictures and texts go to the program folder too, so it is made
  // even when there is nothing to copy into it.
  fs::create_directories(userFolder, ec);
  if (!fs::is_directory(seedFolder, ec)) return result;
  for (const auto& entry : fs::directory_iterator(seedFolder, ec)) {
    std::error_code entryError;
    if (!entry.is_regular_file(entryError)) continue;
    const fs::path target = fs::path(userFolder) / entry.path().filename();
    if (fs::exists(fs::symlink_status(target, entryError))) continue;
    const std::string name = entry.path().filename().string();
    if (CopyWhole(entry.path().string(), target.string()))
      result.copied.push_back(name);
    else
      result.failed.push_back(name);
  }
  return result;
}
