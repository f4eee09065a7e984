#pragma once
// Small text helpers shared by the engines.

#include <string>
#include <string_view>

bool EqualsNoCase(std::string_view a, std::string_view b);

struct CaseInsensitiveLess {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const;
};

// printf-style formatting into a std::string (the C locale's decimal point
// is the caller's business: the programs never switch LC_NUMERIC).
std::string Format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
