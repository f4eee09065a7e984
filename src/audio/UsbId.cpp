#include "audio/UsbId.h"

#include <cstdio>

namespace {

std::optional<unsigned> ParseHexField(std::string_view text) {
  if (text.empty() || text.size() > 4) return std::nullopt;
  unsigned value = 0;
  for (char c : text) {
    unsigned digit;
    if (c >= '0' && c <= '9') {
      digit = static_cast<unsigned>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
      digit = static_cast<unsigned>(c - 'a' + 10);
    } else if (c >= 'A' && c <= 'F') {
      digit = static_cast<unsigned>(c - 'A' + 10);
    } else {
      return std::nullopt;
    }
    value = value * 16 + digit;
  }
  return value;
}

std::string Format(const char* pattern, unsigned vendor, unsigned product) {
  char text[32];
  std::snprintf(text, sizeof text, pattern, vendor, product);
  return text;
}

}  // namespace

std::optional<UsbId> UsbId::Parse(std::string_view text) {
  auto colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  auto vendor = ParseHexField(text.substr(0, colon));
  auto product = ParseHexField(text.substr(colon + 1));
  if (!vendor || !product) return std::nullopt;
  return UsbId{*vendor, *product};
}

std::string UsbId::KernelForm() const { return Format("%04x:%04x", vendor, product); }
std::string UsbId::HexPrefixForm() const { return Format("0x%x:0x%x", vendor, product); }
std::string UsbId::DeviceNameForm() const { return Format("%04x:0x%x", vendor, product); }
