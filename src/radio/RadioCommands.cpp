#include "radio/RadioCommands.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>

namespace {
constexpr char kHexDigits[] = "0123456789ABCDEF";

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// `value` written with at least `width` digits, leading zeros.
std::string Digits(long long value, std::size_t width) {
  std::string out = std::to_string(value);
  if (out.size() < width) out.insert(0, width - out.size(), '0');
  return out;
}

std::string Decimal(long long hertz, long long unit, std::size_t decimals) {
  return std::to_string(hertz / unit) + "." + Digits(hertz % unit, decimals);
}

// 0..3 for "COM1".."COM4", else -1.
int ComIndex(const std::string& setting) {
  if (setting.size() != 4 || setting.compare(0, 3, "COM") != 0) return -1;
  const char n = setting[3];
  return (n >= '1' && n <= '4') ? n - '1' : -1;
}
}  // namespace

RadioFamily FamilyOf(std::string_view radioType) {
  if (radioType.find("ICOM") != std::string_view::npos) return RadioFamily::Icom;
  if (radioType == "IC-PCR1000") return RadioFamily::Pcr1000;
  if (radioType == "TS-450S") return RadioFamily::Kenwood;
  if (radioType == "LOWE HF150") return RadioFamily::Lowe;
  if (radioType == "HAMLIB") return RadioFamily::Hamlib;
  return RadioFamily::None;
}

std::string IcomId(std::string_view radioType) {
  if (radioType.find("710") != std::string_view::npos) return "01";
  if (radioType.find("700") != std::string_view::npos) return "02";
  if (radioType.find("802") != std::string_view::npos) return "08";
  return "03";
}

std::string NmeaChecksum(std::string_view body) {
  unsigned sum = 0;
  for (char c : body) sum ^= static_cast<unsigned char>(c);
  return HexByte(sum);
}

std::string IcomSentence(std::string_view id, std::string_view command, std::string_view value,
                         std::string_view ending) {
  std::string body = "PICOA,90,";
  body.append(id).append(",").append(command).append(",").append(value);
  body = Upper(body);
  std::string sentence = "$" + body + "*" + NmeaChecksum(body);
  sentence.append(ending);
  return sentence;
}

bool Tunable(long long hertz) { return hertz > 0 && hertz <= kMaxTunedHertz; }

std::string MegahertzText(long long hertz) { return Decimal(hertz, 1'000'000, 6); }

std::string KilohertzText(long long hertz) { return Decimal(hertz, 1'000, 3); }

std::string TenDigits(long long hertz) { return Digits(hertz, 10); }

std::string HexByte(unsigned value) {
  return {kHexDigits[(value >> 4) & 0xF], kHexDigits[value & 0xF]};
}

unsigned PcrVolumeLevel(long long step) {
  return static_cast<unsigned>(std::clamp(step * 10, 0LL, 255LL));
}

unsigned StrengthLevel(int dbOverS9) {
  const long clamped = std::clamp(dbOverS9, -54, 60);
  // (db + 54) / 114 of full scale, rounded to the nearest step.
  return static_cast<unsigned>(((clamped + 54) * 255 + 57) / 114);
}

std::string StrengthReply(int dbOverS9) { return "\nI1" + HexByte(StrengthLevel(dbOverS9)); }

bool DeviceExists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

std::string RadioDevice(const std::string& setting, const DeviceCheck& exists) {
  const int index = ComIndex(setting);
  if (index < 0) return setting;
  // The callout devices are gone from current kernels; the ports remain.
  const std::string callout = "/dev/cua" + std::to_string(index);
  if (exists && exists(callout)) return callout;
  return "/dev/ttyS" + std::to_string(index);
}

bool UnusualComport(const std::string& setting) {
  return ComIndex(setting) < 0 && (setting.empty() || setting.front() != '/');
}
