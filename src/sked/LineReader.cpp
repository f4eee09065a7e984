#include "sked/LineReader.h"

#include <fstream>

bool ForEachLine(const std::string& path, const std::function<bool(const std::string&)>& take) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    // getline stops at end of file without a delimiter: only then is the
    // line feed really missing.
    if (!in.eof()) line += '\n';
    if (!take(line)) break;
  }
  return true;
}
