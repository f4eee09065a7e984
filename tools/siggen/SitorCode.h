#pragma once
// The 7-unit constant-ratio code of SITOR / NAVTEX (ITU-R M.476, M.625):
// every ITA2 combination recast into seven units of which exactly four are
// "B" and three "Y", plus three service signals. Codes are held with the
// first unit sent as the most significant bit and B as 1.

#include <cstdint>

#include "siggen/CodePattern.h"

namespace siggen::sitor {

inline constexpr int kUnits = 7;

// Service information signals.
inline constexpr std::uint8_t kAlpha = ParsePattern("BBBBYYY", 'B');  // idle alpha
inline constexpr std::uint8_t kBeta = ParsePattern("BBYYBBY", 'B');   // idle beta
inline constexpr std::uint8_t kRq = ParsePattern("YBBYYBB", 'B');     // signal repetition
// Phasing in collective B mode: signal 1 sits in the RX positions, signal 2
// in the DX positions.
inline constexpr std::uint8_t kPhasing1 = kAlpha;
inline constexpr std::uint8_t kPhasing2 = kRq;

// A group with three B units: what a damaged character looks like to the
// receiver's constant-ratio check.
inline constexpr std::uint8_t kInvalid = ParsePattern("BYBYBYY", 'B');

// The 7-unit code of an ITA2 combination (0 ... 31).
std::uint8_t FromIta2(std::uint8_t ita2Code);
// Four B units in seven: the constant-ratio check.
bool IsValid(std::uint8_t code);

}  // namespace siggen::sitor
