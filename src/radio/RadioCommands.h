#pragma once
// The pieces of the receivers' command sets that need no line: which set a
// receiver type speaks, the ICOM sentences with their checksums, frequency
// texts made from whole hertz, and the port names.

#include <functional>
#include <string>
#include <string_view>

enum class RadioFamily { None, Icom, Pcr1000, Kenwood, Lowe, Hamlib };

// "ICOM ..." (any type containing ICOM), "IC-PCR1000", "TS-450S",
// "LOWE HF150", "HAMLIB"; everything else, "IC-PCR1500" included, is None.
RadioFamily FamilyOf(std::string_view radioType);
// The ICOM unit identifier: "01" for a 710, "02" for a 700, "08" for an 802,
// "03" for any other.
std::string IcomId(std::string_view radioType);
// Two upper-case hexadecimal digits: the exclusive-or of the bytes.
std::string NmeaChecksum(std::string_view body);
// "$PICOA,90,<id>,<command>,<value>*<checksum>" in upper case + `ending`.
std::string IcomSentence(std::string_view id, std::string_view command, std::string_view value,
                         std::string_view ending = "\r\n");

// The largest frequency any command set can carry: the ten-digit field of
// the PCR and Kenwood sets.
inline constexpr long long kMaxTunedHertz = 9'999'999'999LL;
bool Tunable(long long hertz);
// Texts from whole hertz (> 0): megahertz with six decimals ("16.974000"),
// kilohertz with three ("8454.000"), ten digits with leading zeros.
std::string MegahertzText(long long hertz);
std::string KilohertzText(long long hertz);
std::string TenDigits(long long hertz);
// Two upper-case hexadecimal digits of a value 0..255.
std::string HexByte(unsigned value);
// The PCR's volume level for a step: step x 10, kept within 0..255.
unsigned PcrVolumeLevel(long long step);

// Maps a rig library's strength (dB over S9, S0 = -54 up to S9+60) onto the
// 0..255 scale of the PCR's signal reply, so one meter reads every receiver.
// This scale is our own: the two only agree that more is stronger.
unsigned StrengthLevel(int dbOverS9);
// "\nI1" + the level's two hexadecimal digits, as a PCR would answer.
std::string StrengthReply(int dbOverS9);

using DeviceCheck = std::function<bool(const std::string&)>;
// True when the device path exists on this machine.
bool DeviceExists(const std::string& path);
// "COM1".."COM4" name the serial ports 0..3: /dev/cuaN where that exists,
// else /dev/ttySN. Any other setting is used as the device name itself.
std::string RadioDevice(const std::string& setting, const DeviceCheck& exists);
// A setting that is neither "COM1".."COM4" nor an absolute device path.
bool UnusualComport(const std::string& setting);
