#include "app/dialogs/FaxConfigRules.h"

#include <cctype>

std::optional<long> ParseDialogNumber(std::string_view text) {
  if (text.empty()) return 0;
  std::size_t i = (text[0] == '-' || text[0] == '+') ? 1 : 0;
  if (i == text.size()) return std::nullopt;
  long value = 0;
  int significant = 0;
  for (; i < text.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
    value = value * 10 + (text[i] - '0');
    // More than nine significant digits would not fit the dialog's int and
    // no valid entry is that long.
    if (value != 0 && ++significant > 9) return std::nullopt;
  }
  return text[0] == '-' ? -value : value;
}

bool CheckNumberBox(std::string_view text, long low, long high, int& value) {
  const std::optional<long> number = ParseDialogNumber(text);
  if (!number) return false;
  value = static_cast<int>(*number);
  return *number >= low && *number <= high;
}
