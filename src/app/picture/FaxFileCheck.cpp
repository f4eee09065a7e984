/*
 * Sorts a path into missing, too short or loadable before loading, and a loaded picture into
 * empty, invalid or usable afterwards.
 */
#include "app/picture/FaxFileCheck.h"

#include <filesystem>
#include <system_error>

FaxFileCheck CheckFaxFile(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return FaxFileCheck::Missing;
  const auto size = std::filesystem::file_size(path, ec);
  // A file of exactly 2048 bytes passes; 2047 is too short.
  if (ec || static_cast<long long>(size) < kMinimumFaxFileBytes) return FaxFileCheck::TooShort;
  return FaxFileCheck::Loadable;
}

LoadedPicture JudgeLoadedPicture(int height, bool valid) {
  if (height == 0) return LoadedPicture::Empty;
  if (!valid) return LoadedPicture::Invalid;
  return LoadedPicture::Usable;
}
