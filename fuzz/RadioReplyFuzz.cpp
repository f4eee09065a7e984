// Any bytes as the radio's answer to a signal-strength poll (the serial
// line's text), through ParseSignalReply and on to the status bar's meter
// (SignalBar). What must hold:
// - a reading is taken exactly when the first "\nI1" is followed by two
//   more characters, read as hexadecimal digits with any other character
//   counting as 0; it is 0 up to 41 (0x29) and 5 a step above;
// - the meter shows 1 to 15 bars, never fewer for a stronger signal.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "reception/SignalMeter.h"
#include "support/Require.h"

namespace {

int HexValue(char c) {
  const std::string digits = "0123456789abcdef";
  const std::size_t lower = digits.find(c);
  if (lower != std::string::npos) return static_cast<int>(lower);
  const std::size_t upper = std::string("ABCDEF").find(c);
  return upper != std::string::npos ? static_cast<int>(upper) + 10 : 0;
}

std::optional<int> ExpectedStrength(const std::string& reply) {
  const std::size_t at = reply.find("\nI1");
  if (at == std::string::npos || reply.size() < at + 5) return std::nullopt;
  const int high = HexValue(reply[at + 3]), low = HexValue(reply[at + 4]);
  const int level = 16 * high + low;
  return level <= 41 ? 0 : 5 * (level - 41);
}

void CheckMeter(int strength) {
  const std::string bar = SignalBar(strength);
  Require(bar.size() >= 1 && bar.size() <= 15 && bar.find_first_not_of('|') == std::string::npos,
          "the meter shows 1 to 15 bars");
  Require(SignalBar(strength + 1).size() >= bar.size(), "a stronger signal never shows fewer bars");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string reply(reinterpret_cast<const char*>(data), size);
  const std::optional<int> strength = ParseSignalReply(reply);
  Require(strength == ExpectedStrength(reply), "a reading exactly after the first \"\\nI1\"");
  if (strength) CheckMeter(*strength);
  return 0;
}
