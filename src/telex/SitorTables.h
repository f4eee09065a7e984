#pragma once
// The SITOR-B (CCIR 476) character tables of the NAVTEX decoder, index = the
// 7-bit code with the first received bit most significant. Code 0 stands for
// a group that was not a valid constant-ratio code and prints "#"; the codes
// no character uses print "*".

#include <array>

using SitorTable = std::array<unsigned char, 128>;

struct SitorTables {
  SitorTable feclo;  // letters
  SitorTable fechi;  // figures
  SitorTable fecsm;  // lower-case letters
};

SitorTables MakeSitorTables();

// The control codes as the error corrector acts on them.
namespace sitor {
inline constexpr unsigned char kDamaged = 0;
inline constexpr unsigned char kCarriageReturn = 15;
inline constexpr unsigned char kLineFeed = 27;
inline constexpr unsigned char kLowerCaseToggle = 43;
inline constexpr unsigned char kLetters = 45;
inline constexpr unsigned char kPhasing2 = 51;
inline constexpr unsigned char kFigures = 54;
inline constexpr unsigned char kRepetition = 102;
inline constexpr unsigned char kPhasing1 = 120;
}  // namespace sitor
