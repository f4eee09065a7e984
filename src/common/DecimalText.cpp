#include "common/DecimalText.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <system_error>

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

std::size_t SkipDigits(std::string_view text, std::size_t at) {
  while (at < text.size() && IsDigit(text[at])) ++at;
  return at;
}

// The length of the longest prefix of `text` (from `at`) that reads as a
// decimal number with optional fraction and exponent; 0 when none does.
std::size_t NumberLength(std::string_view text, std::size_t at) {
  const std::size_t start = at;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  const std::size_t intStart = at;
  at = SkipDigits(text, at);
  bool digits = at > intStart;
  if (at < text.size() && text[at] == '.') {
    const std::size_t fracStart = at + 1;
    const std::size_t fracEnd = SkipDigits(text, fracStart);
    if (digits || fracEnd > fracStart) {
      digits = true;
      at = fracEnd;
    }
  }
  if (!digits) return 0;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    std::size_t exp = at + 1;
    if (exp < text.size() && (text[exp] == '+' || text[exp] == '-')) ++exp;
    const std::size_t expEnd = SkipDigits(text, exp);
    if (expEnd > exp) at = expEnd;
  }
  return at - start;
}

}  // namespace

double LeadingNumber(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || (text[at] >= '\t' && text[at] <= '\r'))) ++at;
  const std::size_t length = NumberLength(text, at);
  if (length == 0) return 0.0;
  std::string_view number = text.substr(at, length);
  // from_chars takes no leading plus sign.
  if (number.front() == '+') number.remove_prefix(1);
  double value = 0.0;
  const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    return number.front() == '-' ? -HUGE_VAL : HUGE_VAL;
  }
  return value;
}

long long KilohertzToHertz(std::string_view text) {
  const double hertz = std::round(LeadingNumber(text) * 1000.0);
  // Far outside any receiver's range either way; the receivers refuse it.
  constexpr double kLimit = 9.0e18;
  if (!(hertz > -kLimit)) return static_cast<long long>(-kLimit);
  if (!(hertz < kLimit)) return static_cast<long long>(kLimit);
  return static_cast<long long>(hertz);
}
