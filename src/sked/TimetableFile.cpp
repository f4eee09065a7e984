#include "sked/TimetableFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "sked/TimetableEntry.h"

namespace timetable {

namespace {

// `direction` +1 adds the offset (local to UTC), -1 subtracts it.
std::string Convert(std::string_view entry, float offset, int direction) {
  if (!EntryTime(entry) || !std::isfinite(offset)) return std::string(entry);
  // Whole days change nothing and would overflow the hours.
  const float f = std::fmod(offset, 24.0f);
  const int h = static_cast<int>(f);
  int hh = GetHH(entry);
  int mm = static_cast<int>(static_cast<float>(GetMM(entry)) +
                            static_cast<float>(direction) * (f - static_cast<float>(h)) * 60.0f);
  if (mm >= 60) {
    mm -= 60;
    ++hh;
  } else if (mm < 0) {
    mm += 60;
    --hh;
  }
  hh = ((hh + direction * h) % 24 + 24) % 24;
  char time[16];
  std::snprintf(time, sizeof time, "%2.2i:%2.2i", hh, mm);
  return time + std::string(entry.substr(5));
}

// A line break or NUL inside an entry would end its line in the file.
void AppendLine(std::string& bytes, std::string_view entry) {
  for (const char c : entry) bytes += (c == '\r' || c == '\n' || c == '\0') ? ' ' : c;
  bytes += "\r\n";
}

std::string WithoutNul(std::string_view line) {
  std::string text;
  text.reserve(line.size());
  for (const char c : line) {
    if (c != '\0') text += c;
  }
  return text;
}

std::string SystemReason(int error) {
  return std::strerror(error);
}

// The whole of an open regular file, or the reason it could not be read.
bool ReadAll(int fd, std::string& bytes, std::string& reason) {
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got == 0) return true;
    if (got < 0) {
      if (errno == EINTR) continue;
      reason = SystemReason(errno);
      return false;
    }
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
}

}  // namespace

float UtcOffsetHours(std::time_t now) {
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr) return 0.0f;
  // UTC minus local, in whole seconds.
  const float seconds = static_cast<float>(-local.tm_gmtoff);
  return seconds / 60.0f / 60.0f;
}

std::string ConvertToUTC(std::string_view entry, float offset) {
  return Convert(entry, offset, +1);
}

std::string ConvertFromUTC(std::string_view entry, float offset) {
  return Convert(entry, offset, -1);
}

std::vector<std::string> ParseTimetable(std::string_view bytes, float offset) {
  std::vector<std::string> entries;
  std::size_t at = 0;
  while (at < bytes.size()) {
    std::size_t end = bytes.find_first_of("\r\n", at);
    if (end == std::string_view::npos) end = bytes.size();
    const std::string line = WithoutNul(bytes.substr(at, end - at));
    const bool crlf = end + 1 < bytes.size() && bytes[end] == '\r' && bytes[end + 1] == '\n';
    at = end + (crlf ? 2 : 1);
    if (!line.empty()) entries.push_back(ConvertFromUTC(line, offset));
  }
  return entries;
}

std::string TimetableBytes(const std::vector<std::string>& entries, float offset) {
  std::string bytes;
  for (const std::string& entry : entries) {
    if (!entry.empty()) AppendLine(bytes, ConvertToUTC(entry, offset));
  }
  return bytes;
}

TimetableRead ReadTimetableFile(const std::string& path, float offset) {
  TimetableRead result;
  // Non-blocking, so that a pipe under the name does not hang the program.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    result.reason = SystemReason(errno);
    return result;
  }
  struct stat info {};
  std::string bytes;
  if (::fstat(fd, &info) != 0) {
    result.reason = SystemReason(errno);
  } else if (!S_ISREG(info.st_mode)) {
    result.reason = S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a regular file";
  } else {
    result.opened = ReadAll(fd, bytes, result.reason);
  }
  ::close(fd);
  if (result.opened) result.entries = ParseTimetable(bytes, offset);
  return result;
}

TimetableWrite WriteSked(const std::string& path, const std::vector<std::string>& entries,
                         float offset, WriteCall write) {
  const std::string bytes = TimetableBytes(entries, offset);
  const FileWriteResult written = WriteWholeFile(path, bytes.data(), bytes.size(), write);
  TimetableWrite result;
  result.ok = written.ok;
  if (!written.ok)
    result.message = "Could not save the timetable as " + path + ": " + written.reason;
  return result;
}

TimetableWrite WriteSked(const std::string& path, const std::vector<std::string>& entries,
                         float offset) {
  return WriteSked(path, entries, offset, ::write);
}

std::optional<std::string> SavePathRefusal(std::string_view path) {
  if (path.empty()) return " No File name specified, not saved!";
  if (path.find_first_of(";:") != std::string_view::npos) return " invalid characters in file name";
  return std::nullopt;
}

std::string SavePathWithExtension(std::string path) {
  if (path.find(".skd", 1) == std::string::npos) path += ".skd";
  return path;
}

}  // namespace timetable
