#include "toolcli/TextFile.h"

#include <fstream>
#include <sstream>

namespace toolcli {

bool ReadTextFile(const std::string& path, std::string& text, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path;
    return false;
  }
  std::ostringstream content;
  content << in.rdbuf();
  if (in.bad()) {
    error = "cannot read " + path;
    return false;
  }
  text = content.str();
  return true;
}

bool ChooseText(const std::string& inline_, const std::string& file, const std::string& fallback,
                std::string& text, std::string& error) {
  if (!file.empty()) return ReadTextFile(file, text, error);
  text = inline_.empty() ? fallback : inline_;
  return true;
}

}  // namespace toolcli
