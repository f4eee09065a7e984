#include "siggen/Ita2.h"

#include <array>
#include <cctype>
#include <optional>

namespace siggen::ita2 {
namespace {

enum class Case { Unknown, Letters, Figures };

struct Combination {
  char letter;
  char figure;  // 0 where the international alphabet leaves it national
  std::string_view units;
};

// Combinations 1 to 26 of ITU-T Recommendation F.1 (ITA2).
constexpr std::array<Combination, 26> kCombinations = {{
    {'A', '-', "ZZAAA"}, {'B', '?', "ZAAZZ"},  {'C', ':', "AZZZA"},  {'D', 0, "ZAAZA"},
    {'E', '3', "ZAAAA"}, {'F', 0, "ZAZZA"},    {'G', 0, "AZAZZ"},    {'H', 0, "AAZAZ"},
    {'I', '8', "AZZAA"}, {'J', '\a', "ZZAZA"}, {'K', '(', "ZZZZA"},  {'L', ')', "AZAAZ"},
    {'M', '.', "AAZZZ"}, {'N', ',', "AAZZA"},  {'O', '9', "AAAZZ"},  {'P', '0', "AZZAZ"},
    {'Q', '1', "ZZZAZ"}, {'R', '4', "AZAZA"},  {'S', '\'', "ZAZAA"}, {'T', '5', "AAAAZ"},
    {'U', '7', "ZZZAA"}, {'V', '=', "AZZZZ"},  {'W', '2', "ZZAAZ"},  {'X', '/', "ZAZZZ"},
    {'Y', '6', "ZAZAZ"}, {'Z', '+', "ZAAAZ"},
}};

// Figures that North American teleprinters put on the national positions
// (and '"' where the international alphabet has '+'): accepted so that text
// written for either kind of machine can be sent.
struct Alternative {
  char figure;
  char letter;
};
constexpr std::array<Alternative, 5> kAlternativeFigures = {{
    {'$', 'D'},
    {'!', 'F'},
    {'&', 'G'},
    {'#', 'H'},
    {'"', 'Z'},
}};

struct Keyed {
  std::uint8_t code;
  Case needs;
};

std::optional<Keyed> Lookup(char c) {
  const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const Combination& combination : kCombinations) {
    const std::uint8_t code = ParsePattern(combination.units, 'Z');
    if (combination.letter == upper) return Keyed{code, Case::Letters};
    if (combination.figure != 0 && combination.figure == c) return Keyed{code, Case::Figures};
  }
  for (const Alternative& alternative : kAlternativeFigures) {
    if (alternative.figure == c) {
      return Keyed{ParsePattern(kCombinations[alternative.letter - 'A'].units, 'Z'), Case::Figures};
    }
  }
  return std::nullopt;
}

std::string Describe(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (std::isprint(byte)) return std::string("'") + c + "'";
  return "byte " + std::to_string(byte);
}

}  // namespace

bool Encode(std::string_view text, bool unshiftOnSpace, std::vector<std::uint8_t>& codes,
            std::string& error) {
  std::vector<std::uint8_t> result;
  Case current = Case::Unknown;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      result.push_back(kCarriageReturn);
      // "\r\n" and a lone "\n" both end a line with CR LF; a lone "\r" is CR.
      const bool lineEnd = c == '\n' || (i + 1 < text.size() && text[i + 1] == '\n');
      if (lineEnd) result.push_back(kLineFeed);
      if (c == '\r' && lineEnd) ++i;
      continue;
    }
    if (c == ' ') {
      result.push_back(kSpace);
      if (unshiftOnSpace && current == Case::Figures) current = Case::Letters;
      continue;
    }
    const std::optional<Keyed> keyed = Lookup(c);
    if (!keyed) {
      error = "the telex alphabet (ITA2) cannot send " + Describe(c) + " at position " +
              std::to_string(i);
      return false;
    }
    if (keyed->needs != current) {
      result.push_back(keyed->needs == Case::Letters ? kLettersShift : kFiguresShift);
      current = keyed->needs;
    }
    result.push_back(keyed->code);
  }
  codes = std::move(result);
  return true;
}

}  // namespace siggen::ita2
