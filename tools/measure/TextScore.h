#pragma once
// Scoring a decoded text against the text that was sent: the edit distance
// (characters substituted, lost or invented) and the character error rate
// it gives. Shared by the tests and the measurement programs.

#include <cstddef>
#include <string_view>

namespace measure {

// Levenshtein distance: the fewest single-character substitutions,
// insertions and deletions that turn `a` into `b`.
std::size_t EditDistance(std::string_view a, std::string_view b);

// The fewest edits that turn `sent` into `received` once any beginning of
// `received` is passed over free: the score of a chain whose first
// characters are garbage while it settles.
std::size_t EditDistanceAfterStart(std::string_view sent, std::string_view received);

// EditDistance(sent, received) / sent.size(); 0 for an empty `sent` that
// was received empty, 1 per invented character otherwise.
double CharacterErrorRate(std::string_view sent, std::string_view received);

}  // namespace measure
