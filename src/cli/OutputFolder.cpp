#include "cli/OutputFolder.h"

#include <filesystem>
#include <system_error>

bool MakeOutputFolder(const std::string& dir, std::string& reason) {
  if (dir.empty()) return true;
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error) reason = error.message();
  return !error;
}
