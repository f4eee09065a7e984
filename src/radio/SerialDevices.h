#pragma once
// The serial devices present, for the port list of "Configure Radio":
// the stable names of USB adapters (/dev/serial/by-id/*), USB serial and
// modem devices (ttyUSB*, ttyACM*) and the built-in ports (ttyS*) that have a
// UART behind them (the kernel makes ttyS0..31 whether or not they exist).

#include <string>
#include <vector>

// `devRoot` is "/dev" except in tests. Each group is sorted by name, with
// numbers in numeric order (ttyS2 before ttyS10).
std::vector<std::string> ListSerialDevices(const std::string& devRoot = "/dev");
