#include "radio/hamlib/HamlibError.h"

#include <hamlib/rig.h>

#include <mutex>
#include <string_view>

std::string HamlibReason(int result) {
  const char* said = rigerror(result);
  std::string_view text = said != nullptr ? said : "";
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.remove_suffix(1);
  const std::size_t lineStart = text.rfind('\n');
  if (lineStart != std::string_view::npos) text.remove_prefix(lineStart + 1);
  if (text.empty()) return "hamlib error " + std::to_string(result);
  return std::string(text);
}

void SilenceHamlib() {
  static std::once_flag once;
  std::call_once(once, [] { rig_set_debug(RIG_DEBUG_NONE); });
}
