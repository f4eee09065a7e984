#pragma once
// Decimal numbers read from text the way the C library's atof reads them,
// but without regard to the program's locale: a station database, a
// settings file or a timetable reads the same in every country.

#include <string_view>

// The number at the start of `text` (leading blanks, a sign, digits with an
// optional decimal point, an optional exponent; whatever follows is
// ignored). Text that does not start with a number gives 0.
double LeadingNumber(std::string_view text);

// The number at the start of `text` read the same way, as kilohertz, times
// 1000 and rounded to the nearest hertz. Rounding, not truncating: "128.4"
// is 128400 Hz, not 128399.
long long KilohertzToHertz(std::string_view text);
