#pragma once
// The demodulator's USB vendor and product number, and the three ways its
// text turns up: in the kernel's usbid file, in older kernels' hexadecimal
// notation, and inside the sound device's name.

#include <optional>
#include <string>
#include <string_view>

struct UsbId {
  unsigned vendor = 0;
  unsigned product = 0;

  // "vvvv:pppp": one to four hexadecimal digits on each side of the colon.
  static std::optional<UsbId> Parse(std::string_view text);

  std::string KernelForm() const;      // "1209:5747"
  std::string HexPrefixForm() const;   // "0x1209:0x5747"
  std::string DeviceNameForm() const;  // "1209:0x5747"
};
