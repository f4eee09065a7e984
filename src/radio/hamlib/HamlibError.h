#pragma once
// hamlib's error texts, as words for the user.

#include <string>

// What hamlib says of a failed call's result. hamlib 4.5 puts its recent
// debug messages before the reason itself; only the reason is kept.
std::string HamlibReason(int result);

// Keeps hamlib quiet on standard error.
void SilenceHamlib();
