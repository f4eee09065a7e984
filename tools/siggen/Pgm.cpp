#include "siggen/Pgm.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <vector>

namespace siggen {
namespace {

// Header fields are separated by white space; '#' starts a comment that runs
// to the end of its line.
bool ReadHeaderNumber(std::istream& in, long& value) {
  int c = in.get();
  while (in && (std::isspace(c) || c == '#')) {
    if (c == '#') {
      while (in && c != '\n') c = in.get();
    }
    c = in.get();
  }
  if (!in || !std::isdigit(c)) return false;
  value = 0;
  while (in && std::isdigit(c)) {
    value = value * 10 + (c - '0');
    if (value > 1000000) return false;
    c = in.get();
  }
  // Exactly one white-space character ends the header's last field.
  return in && std::isspace(c);
}

// Reads up to `count` bytes into `into`, growing it only as bytes arrive: a
// header claiming far more pixels than the file holds (up to 10^12) then
// costs no more memory than the file itself.
void ReadUpTo(std::istream& in, std::size_t count, std::vector<std::uint8_t>& into) {
  constexpr std::size_t kChunk = 1 << 16;
  while (into.size() < count && in) {
    const std::size_t before = into.size();
    into.resize(before + std::min(kChunk, count - before));
    in.read(reinterpret_cast<char*>(into.data() + before),
            static_cast<std::streamsize>(into.size() - before));
    into.resize(before + static_cast<std::size_t>(in.gcount()));
  }
}

}  // namespace

bool LooksLikePgm(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char magic[2] = {0, 0};
  in.read(magic, 2);
  return in && magic[0] == 'P' && magic[1] == '5';
}

bool ReadPgm(const std::string& path, GreyImage& image, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path;
    return false;
  }
  char magic[2] = {0, 0};
  in.read(magic, 2);
  if (!in || magic[0] != 'P' || magic[1] != '5') {
    error = path + " is not a binary PGM (P5) picture";
    return false;
  }
  long width = 0, height = 0, maxval = 0;
  if (!ReadHeaderNumber(in, width) || !ReadHeaderNumber(in, height) ||
      !ReadHeaderNumber(in, maxval) || width < 1 || height < 1) {
    error = path + ": damaged PGM header";
    return false;
  }
  if (maxval != 255) {
    error = path + ": only 8-bit PGM pictures (maximum value 255) are supported";
    return false;
  }
  GreyImage result;
  result.width = static_cast<int>(width);
  result.height = static_cast<int>(height);
  const std::size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
  ReadUpTo(in, pixels, result.pixels);
  if (result.pixels.size() != pixels) {
    error = path + ": the picture data is shorter than its header says";
    return false;
  }
  image = std::move(result);
  return true;
}

bool WritePgm(const std::string& path, const GreyImage& image, std::string& error) {
  if (!image.IsConsistent()) {
    error = "the picture's size does not match its pixel data";
    return false;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << "P5\n" << image.width << ' ' << image.height << "\n255\n";
  out.write(reinterpret_cast<const char*>(image.pixels.data()),
            static_cast<std::streamsize>(image.pixels.size()));
  out.close();
  if (!out) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace siggen
