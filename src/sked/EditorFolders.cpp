#include "sked/EditorFolders.h"

#include <cmath>
#include <cstdlib>

namespace timetable {

namespace {

std::string WithSlash(std::string_view folder) {
  std::string result(folder);
  if (result.empty() || result.back() != '/') result += '/';
  return result;
}

}  // namespace

EditorFolders ChooseEditorFolders(std::string_view home, std::string_view defaultDirectory) {
  EditorFolders folders;
  folders.database = std::string(home) + "/nimbusrx/";
  const bool chosen = !defaultDirectory.empty() && defaultDirectory != "NOWD";
  folders.working = chosen ? WithSlash(defaultDirectory) : folders.database;
  return folders;
}

std::string OffsetBoxText(float utcOffset) {
  if (!std::isfinite(utcOffset)) return "0";
  const long minutes = std::lround(-utcOffset * 60.0f);
  const long whole = std::labs(minutes) / 60;
  const long rest = std::labs(minutes) % 60;
  std::string text = minutes < 0 ? "-" : "";
  text += std::to_string(whole);
  if (rest == 0) return text;
  // Zones are whole quarter hours at most, so two decimals say it exactly.
  std::string fraction = std::to_string(100 + rest * 100 / 60).substr(1);
  if (fraction.back() == '0') fraction.pop_back();
  return text + "." + fraction;
}

}  // namespace timetable
