#include "picture/PaletteFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>

#include "common/FileWrite.h"
#include "picture/PaletteBuilder.h"

namespace picture {

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The decimal number at the head of `text` read as the C library's
// string-to-integer conversion reads it, except that a number too large for
// an int is held at INT_MAX or INT_MIN instead of overflowing.
int LeadingNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long magnitude = 0;
  const long long limit = static_cast<long long>(INT_MAX) + 1;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    magnitude = magnitude * 10 + (text[i] - '0');
    if (magnitude > limit) magnitude = limit;
  }
  long long value = negative ? -magnitude : magnitude;
  if (value > INT_MAX) value = INT_MAX;
  return static_cast<int>(value);
}

// A value modulo 256 into 0..255 (so -1 is 255).
uint8_t Modulo256(int value) {
  return static_cast<uint8_t>(static_cast<unsigned>(value) & 0xFFu);
}

}  // namespace

void ParsePaletteText(std::string_view text, Palette& palette) {
  if (text.size() > kPaletteFileReadLimit) text = text.substr(0, kPaletteFileReadLimit);
  if (auto nul = text.find('\0'); nul != std::string_view::npos) text = text.substr(0, nul);

  auto next = [&text]() {
    std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) return Modulo256(LeadingNumber(text));
    uint8_t value = Modulo256(LeadingNumber(text.substr(0, comma)));
    text.remove_prefix(comma + 1);
    return value;
  };
  for (int i = 0; i <= kLastEditedEntry; ++i) {
    Rgb c;
    c.red = next();
    c.green = next();
    c.blue = next();
    palette[i] = c;
  }
}

std::string FormatPaletteText(const Palette& palette) {
  std::string text;
  text.reserve(255 * 12);
  for (int i = 0; i <= kLastEditedEntry; ++i) {
    for (uint8_t v : {palette[i].red, palette[i].green, palette[i].blue}) {
      text += std::to_string(v);
      text += ',';
    }
  }
  return text;
}

PaletteFileStatus ReadPaletteFile(const std::string& path, Palette& palette) {
  // Non-blocking, so that a pipe or a device without data cannot hang the
  // editor; the read below stops at the limit either way.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return PaletteFileStatus::kOpenError;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    return PaletteFileStatus::kOpenError;
  }
  std::string text(kPaletteFileReadLimit, '\0');
  std::size_t got = 0;
  bool failed = false;
  while (got < text.size()) {
    ssize_t n = ::read(fd, text.data() + got, text.size() - got);
    if (n > 0) {
      got += static_cast<std::size_t>(n);
    } else if (n == 0) {
      break;
    } else if (errno == EINTR) {
      continue;
    } else {
      // No data waiting on a pipe counts as its end.
      failed = errno != EAGAIN;
      break;
    }
  }
  ::close(fd);
  if (failed) return PaletteFileStatus::kOpenError;
  text.resize(got);
  ParsePaletteText(text, palette);
  return PaletteFileStatus::kOk;
}

PaletteFileStatus WritePaletteFile(const std::string& path, const Palette& palette) {
  std::string text = FormatPaletteText(palette);
  FileWriteResult r = WriteWholeFile(path, text.data(), text.size());
  if (r.ok) return PaletteFileStatus::kOk;
  return r.created ? PaletteFileStatus::kWriteError : PaletteFileStatus::kOpenError;
}

}  // namespace picture
