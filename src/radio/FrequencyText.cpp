#include "radio/FrequencyText.h"

#include <charconv>
#include <cstddef>
#include <system_error>

std::string FixedText(double value, int decimals, int width) {
  char buffer[512];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  std::string text = result.ec == std::errc() ? std::string(buffer, result.ptr) : "0";
  if (static_cast<int>(text.size()) < width) {
    text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  }
  return text;
}
