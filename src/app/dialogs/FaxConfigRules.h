#pragma once
// The rules of the reception properties dialog, apart from its windows.

#include <optional>
#include <string_view>

// A number box holds an optional sign followed by digits only; an empty box
// counts as 0. Anything else (blanks included) is not a number.
std::optional<long> ParseDialogNumber(std::string_view text);

// Checks one number box. A number goes to `value` whether or not it lies in
// [low, high]; a non-number leaves `value` alone. True when the box holds a
// number in range.
bool CheckNumberBox(std::string_view text, long low, long high, int& value);

inline constexpr long kPassLimit = 1200;  // "Low P" and "High P": 0 ... 1200
inline constexpr long kSkewBoxLimit = 255;
