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

}  // namespace

std::string FindTabula(const std::string& programFolder, const std::string& searchPath) {
  if (!programFolder.empty()) {
    const fs::path beside = fs::path(programFolder) / "tabula";
    if (IsExecutableFile(beside)) return beside.string();
  }
  std::istringstream folders(searchPath);
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    if (folder.empty() || folder.front() != '/') continue;
    const fs::path candidate = fs::path(folder) / "tabula";
    if (IsExecutableFile(candidate)) return candidate.string();
  }
  return {};
}

bool StartTabula(std::string& message) {
  const char* path = std::getenv("PATH");
  const std::string program = FindTabula(ProgramFolder(), path ? path : "");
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
