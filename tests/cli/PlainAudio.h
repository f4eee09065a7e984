#pragma once
// Recordings that hold no broadcast: noise and a steady tone, at 44,100
// frames a second.

#include <cstdint>
#include <vector>

// White Gaussian noise at about a sixth of full scale, the same every run.
std::vector<std::int16_t> Noise(double seconds);
std::vector<std::int16_t> Tone(double hz, double seconds);
