#pragma once
// Frequencies as the user sees them (kilohertz as decimal text, in the
// settings, the database and the tuning bar) and as the receivers get them
// (whole hertz). Both directions ignore the program's locale: a station
// database or settings file reads the same in every country.

#include <string>

// LeadingNumber and KilohertzToHertz: the reading direction.
#include "common/DecimalText.h"

// `value` with `decimals` digits after the point, right-aligned in at least
// `width` characters, as printf's "%<width>.<decimals>f" in the C locale.
std::string FixedText(double value, int decimals, int width = 0);
