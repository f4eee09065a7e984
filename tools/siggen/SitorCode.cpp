#include "siggen/SitorCode.h"

#include <array>
#include <bit>
#include <string_view>

namespace siggen::sitor {
namespace {

struct Recast {
  std::string_view ita2;       // five units, Z = mark
  std::string_view sevenUnit;  // seven units in the order sent
};

// The combination table of ITU-R M.476 / M.625 (letters case in comments).
constexpr std::array<Recast, 32> kTable = {{
    {"ZZAAA", "BBBYYYB"},  // A
    {"ZAAZZ", "YBYYBBB"},  // B
    {"AZZZA", "BYBBBYY"},  // C
    {"ZAAZA", "BBYYBYB"},  // D
    {"ZAAAA", "YBBYBYB"},  // E
    {"ZAZZA", "BBYBBYY"},  // F
    {"AZAZZ", "BYBYBBY"},  // G
    {"AAZAZ", "BYYBYBB"},  // H
    {"AZZAA", "BYBBYYB"},  // I
    {"ZZAZA", "BBBYBYY"},  // J
    {"ZZZZA", "YBBBBYY"},  // K
    {"AZAAZ", "BYBYYBB"},  // L
    {"AAZZZ", "BYYBBBY"},  // M
    {"AAZZA", "BYYBBYB"},  // N
    {"AAAZZ", "BYYYBBB"},  // O
    {"AZZAZ", "BYBBYBY"},  // P
    {"ZZZAZ", "YBBBYBY"},  // Q
    {"AZAZA", "BYBYBYB"},  // R
    {"ZAZAA", "BBYBYYB"},  // S
    {"AAAAZ", "YYBYBBB"},  // T
    {"ZZZAA", "YBBBYYB"},  // U
    {"AZZZZ", "YYBBBBY"},  // V
    {"ZZAAZ", "BBBYYBY"},  // W
    {"ZAZZZ", "YBYBBBY"},  // X
    {"ZAZAZ", "BBYBYBY"},  // Y
    {"ZAAAZ", "BBYYYBB"},  // Z
    {"AAAZA", "YYYBBBB"},  // carriage return
    {"AZAAA", "YYBBYBB"},  // line feed
    {"ZZZZZ", "YBYBBYB"},  // letters shift
    {"ZZAZZ", "YBBYBBY"},  // figures shift
    {"AAZAA", "YYBBBYB"},  // space
    {"AAAAA", "YBYBYBB"},  // blank
}};

constexpr std::array<std::uint8_t, 32> BuildLookup() {
  std::array<std::uint8_t, 32> lookup{};
  for (const Recast& entry : kTable) {
    lookup[ParsePattern(entry.ita2, 'Z')] = ParsePattern(entry.sevenUnit, 'B');
  }
  return lookup;
}

constexpr std::array<std::uint8_t, 32> kLookup = BuildLookup();

}  // namespace

std::uint8_t FromIta2(std::uint8_t ita2Code) {
  return kLookup[ita2Code & 31];
}

bool IsValid(std::uint8_t code) {
  return code < 128 && std::popcount(code) == 4;
}

}  // namespace siggen::sitor
