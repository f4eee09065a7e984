#pragma once
// Code tables written the way the ITU recommendations print them: one letter
// per unit in the order sent, e.g. ITA2 "ZZAAA" (Z = stop polarity, mark)
// or the 7-unit "BBBYYYB". The first unit sent becomes the most significant
// bit, a mark unit a 1.

#include <cstdint>
#include <string_view>

namespace siggen {

constexpr std::uint8_t ParsePattern(std::string_view units, char markUnit) {
  std::uint8_t code = 0;
  for (char unit : units) code = static_cast<std::uint8_t>((code << 1) | (unit == markUnit));
  return code;
}

// The units of a code, most significant (first sent) first.
constexpr bool UnitOf(std::uint8_t code, int width, int index) {
  return ((code >> (width - 1 - index)) & 1) != 0;
}

}  // namespace siggen
