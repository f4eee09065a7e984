#include "reception/SignalMeter.h"

#include <cctype>

namespace {
// As the receiver controller's axtoi reads it: a character that is not a
// hexadecimal digit counts as 0.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;
}
}  // namespace

std::optional<int> ParseSignalReply(const std::string& reply) {
  if (reply.size() < 5) return std::nullopt;
  std::size_t at = reply.find("\nI1");
  if (at == std::string::npos || at + 5 > reply.size()) return std::nullopt;
  const int h = HexDigit(reply[at + 3]) * 16 + HexDigit(reply[at + 4]);
  return h < 41 ? 0 : 5 * (h - 41);
}

std::string SignalBar(int sigStr) {
  static const int limits[] = {1, 9, 19, 29, 39, 49, 59, 69, 79, 89, 99, 109, 119};
  int bars = 15;
  for (int i = 0; i < 13; ++i)
    if (sigStr <= limits[i]) {
      bars = i + 1;
      break;
    }
  return std::string(static_cast<std::size_t>(bars), '|');
}
