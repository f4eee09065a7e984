#pragma once
// The ITA2 (Baudot) character table of the telex decoder: index = the 5-bit
// code, plus 32 in figures case. Codes without a character print "*".

#include <array>

inline constexpr unsigned char kFiguresShift = 27;
inline constexpr unsigned char kLettersShift = 31;

using BaudotTable = std::array<unsigned char, 256>;

BaudotTable MakeBaudotTable();
