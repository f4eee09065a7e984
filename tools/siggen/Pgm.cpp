#include "siggen/Pgm.h"

#include <cctype>
#include <fstream>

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
  result.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  in.read(reinterpret_cast<char*>(result.pixels.data()),
          static_cast<std::streamsize>(result.pixels.size()));
  if (in.gcount() != static_cast<std::streamsize>(result.pixels.size())) {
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
