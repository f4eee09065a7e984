#pragma once
// The sound card inputs PortAudio offers, by name.

#include <string>
#include <vector>

std::vector<std::string> ListInputDevices();
