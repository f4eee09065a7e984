#include "sked/LineFields.h"

std::string_view WithoutLineEnd(std::string_view line) {
  if (line.ends_with('\n')) line.remove_suffix(1);
  if (line.ends_with('\r')) line.remove_suffix(1);
  return line;
}

std::string_view AfterComma(std::string_view text) {
  const auto comma = text.find(',');
  return comma == std::string_view::npos ? text : text.substr(comma + 1);
}

std::string_view BeforeComma(std::string_view text) {
  return text.substr(0, text.find(','));
}

bool LeadingId(std::string_view line, std::string_view& id) {
  const auto comma = line.find(',');
  if (comma == std::string_view::npos) return false;
  id = line.substr(0, comma);
  return true;
}
