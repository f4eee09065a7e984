#include "app/sked/TabulaLauncher.h"

#include <unistd.h>
#include <wx/utils.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace fs = std::filesystem;

namespace {

bool IsExecutableFile(const fs::path& path) {
  std::error_code error;
  return fs::is_regular_file(path, error) && ::access(path.c_str(), X_OK) == 0;
}

std::string ProgramFolder() {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  return error ? std::string() : self.parent_path().string();
}

// Beside the receiver; in a build tree the editor is built in a folder of
// its own.
std::vector<std::string> ProgramFolders() {
  const std::string beside = ProgramFolder();
  std::vector<std::string> folders{beside};
  const std::string buildTree = STORMGLASS_BUILD_TREE;
  if (!beside.empty() && beside.rfind(buildTree + "/", 0) == 0) {
    folders.push_back(buildTree + "/src/editor");
  }
  return folders;
}

}  // namespace

std::string FindTabula(const std::vector<std::string>& folders, const std::string& searchPath) {
  std::vector<std::string> candidates = folders;
  std::istringstream pathEntries(searchPath);
  for (std::string entry; std::getline(pathEntries, entry, ':');) {
    if (!entry.empty() && entry.front() == '/') candidates.push_back(entry);
  }
  for (const std::string& folder : candidates) {
    if (folder.empty()) continue;
    const fs::path program = fs::path(folder) / "tabula";
    if (IsExecutableFile(program)) return program.string();
  }
  return {};
}

bool StartTabula(std::string& message) {
  const char* path = std::getenv("PATH");
  const std::string program = FindTabula(ProgramFolders(), path ? path : "");
  if (program.empty()) {
    message = "The schedule editor tabula could not be started: it is neither installed beside "
              "the receiver nor on the search path.";
    return false;
  }
  const char* const argv[] = {program.c_str(), nullptr};
  if (wxExecute(argv, wxEXEC_ASYNC) == 0) {
    message = "The schedule editor " + program + " could not be started.";
    return false;
  }
  return true;
}
