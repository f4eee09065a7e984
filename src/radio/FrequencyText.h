#pragma once
// Frequencies as the user sees them (kilohertz as decimal text, in the
// settings, the database and the tuning bar) and as the receivers get them
// (whole hertz). Both directions ignore the program's locale: a station
// database or settings file reads the same in every country.

#include <string>
#include <string_view>

// The number at the start of `text` as the C library's atof reads it
// (leading blanks, a sign, digits with an optional decimal point, an
// optional exponent; whatever follows is ignored), times 1000, rounded to
// the nearest hertz. Text that does not start with a number gives 0.
// Rounding, not truncating: "128.4" is 128400 Hz, not 128399.
long long KilohertzToHertz(std::string_view text);

// The number at the start of `text` read the same way, as a double.
double LeadingNumber(std::string_view text);

// `value` with `decimals` digits after the point, right-aligned in at least
// `width` characters, as printf's "%<width>.<decimals>f" in the C locale.
std::string FixedText(double value, int decimals, int width = 0);
