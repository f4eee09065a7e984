#pragma once
// International Telegraph Alphabet No. 2: five-unit start-stop telex code
// with a letters case and a figures case selected by shift combinations.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "siggen/CodePattern.h"

namespace siggen::ita2 {

inline constexpr std::uint8_t kCarriageReturn = ParsePattern("AAAZA", 'Z');
inline constexpr std::uint8_t kLineFeed = ParsePattern("AZAAA", 'Z');
inline constexpr std::uint8_t kLettersShift = ParsePattern("ZZZZZ", 'Z');
inline constexpr std::uint8_t kFiguresShift = ParsePattern("ZZAZZ", 'Z');
inline constexpr std::uint8_t kSpace = ParsePattern("AAZAA", 'Z');
inline constexpr std::uint8_t kBlank = ParsePattern("AAAAA", 'Z');

inline constexpr int kUnits = 5;

// Text to codes. Letters are sent in upper case; a newline becomes carriage
// return and line feed. A shift is sent before the first character that
// needs a case and whenever the case changes; with unshiftOnSpace the sender
// assumes, as receivers with that option do, that a space returns to
// letters. False, naming the character, when the text holds a character the
// alphabet cannot send.
bool Encode(std::string_view text, bool unshiftOnSpace, std::vector<std::uint8_t>& codes,
            std::string& error);

}  // namespace siggen::ita2
