#pragma once
// The version the project declares in its top-level CMakeLists.txt, read
// from the source tree, so a test compares the programs' --version with
// the declaration itself rather than with a copy of it.

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

// Empty when the declaration cannot be read.
inline std::string ProjectVersion() {
  std::ifstream in(std::string(SG_SOURCE_DIR) + "/CMakeLists.txt");
  std::stringstream text;
  text << in.rdbuf();
  const std::string s = text.str();
  std::smatch m;
  static const std::regex declaration(R"(project\(\s*Stormglass\s+VERSION\s+([0-9][0-9.]*))");
  return std::regex_search(s, m, declaration) ? m[1].str() : std::string();
}
