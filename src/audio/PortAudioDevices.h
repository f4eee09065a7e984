#pragma once
// Looking PortAudio devices up by name. PortAudio must be initialised.

#include <string_view>

// The index of the first device whose name contains `text`, or -1. With
// inputOnly, devices without input channels are passed over.
int FindDeviceNamed(std::string_view text, bool inputOnly);
