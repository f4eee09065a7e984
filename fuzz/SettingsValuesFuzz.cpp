// Any text as a stored value, through every parser of one: whole numbers
// (ParseLong, behind every ReadLong), the properties dialog's number boxes
// (ParseDialogNumber, CheckNumberBox), the demodulator's USB id
// (UsbId::Parse), the picture serial number (TakeSerialNumber) and the audio
// source choice (ReadAudioSource). The grammar of each is judged here on
// its own, from the documented rules. What must hold:
// - each parser takes exactly the texts of its grammar, and a number it
//   takes is the number written (within the range of its type);
// - what the program writes back reads back the same;
// - the serial number counts down by one from any stored text, 0 wrapping
//   to 99999, and never goes below 0.

#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "app/CaptureSelection.h"
#include "app/dialogs/FaxConfigRules.h"
#include "audio/UsbId.h"
#include "common/MemorySettings.h"
#include "common/Settings.h"
#include "common/SettingsKeys.h"
#include "reception/PictureName.h"
#include "support/Require.h"

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsBlank(char c) {
  return std::string_view(" \t\n\v\f\r").find(c) != std::string_view::npos;
}

// An optional sign and at least one digit, nothing else: the number written
// in its shortest form ("-0" is "0"), or nothing.
std::optional<std::string> Canonical(std::string_view text) {
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  for (char c : text)
    if (!IsDigit(c)) return std::nullopt;
  const std::size_t first = text.find_first_not_of('0');
  if (first == std::string_view::npos) return "0";
  return (negative ? "-" : "") + std::string(text.substr(first));
}

bool FitsLong(const std::string& canonical) {
  const bool negative = canonical[0] == '-';
  const std::string digits = negative ? canonical.substr(1) : canonical;
  const std::string limit =
      negative ? std::to_string(LONG_MIN).substr(1) : std::to_string(LONG_MAX);
  return digits.size() < limit.size() || (digits.size() == limit.size() && digits <= limit);
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

void CheckParseLong(std::string_view text) {
  const std::optional<std::string> canonical = Canonical(TrimBlanks(text));
  const std::optional<long> parsed = ParseLong(text);
  Require(parsed.has_value() == (canonical && FitsLong(*canonical)),
          "ParseLong takes exactly blanks, a sign and digits that fit a long");
  if (!parsed) return;
  Require(std::to_string(*parsed) == *canonical, "ParseLong gives the number written");
  Require(ParseLong(std::to_string(*parsed)) == parsed, "ParseLong reads back what Write stores");
}

void CheckDialogNumber(std::string_view text) {
  const std::optional<std::string> canonical = text.empty() ? "0" : Canonical(text);
  const std::size_t significant = canonical ? canonical->size() - (canonical->at(0) == '-') : 0;
  const std::optional<long> parsed = ParseDialogNumber(text);
  Require(parsed.has_value() == (canonical && significant <= 9),
          "a number box takes an optional sign and up to nine significant digits");
  if (parsed)
    Require(std::to_string(*parsed) == *canonical, "a number box gives the number written");

  const struct { long low, high; } ranges[] = {{0, kPassLimit}, {-kSkewBoxLimit, kSkewBoxLimit}};
  for (const auto& range : ranges) {
    constexpr int kUntouched = INT_MIN;
    int value = kUntouched;
    const bool accepted = CheckNumberBox(text, range.low, range.high, value);
    Require(accepted == (parsed && *parsed >= range.low && *parsed <= range.high),
            "a number box is accepted exactly with a number in range");
    Require(value == (parsed ? *parsed : kUntouched),
            "a number goes to the value, in range or not");
  }
}

bool IsHexField(std::string_view text) {
  if (text.empty() || text.size() > 4) return false;
  for (char c : text)
    if (!IsDigit(c) && !((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
  return true;
}

void CheckUsbId(std::string_view text) {
  const std::size_t colon = text.find(':');
  const std::string_view vendor = text.substr(0, colon);
  const std::string_view product = colon == std::string_view::npos ? "" : text.substr(colon + 1);
  const bool valid = colon != std::string_view::npos && IsHexField(vendor) && IsHexField(product);
  const std::optional<UsbId> id = UsbId::Parse(text);
  Require(id.has_value() == valid, "a USB id is one to four hex digits either side of a colon");
  if (!id) return;
  Require(id->vendor == std::strtoul(std::string(vendor).c_str(), nullptr, 16) &&
              id->product == std::strtoul(std::string(product).c_str(), nullptr, 16),
          "a USB id gives the numbers written");
  const std::optional<UsbId> again = UsbId::Parse(id->KernelForm());
  Require(again && again->vendor == id->vendor && again->product == id->product,
          "a USB id reads back from its kernel form");
}

void CheckSerialNumber(std::string_view text) {
  MemorySettings settings;
  settings.Store(keys::SerialNo.name, text);
  const SerialNumbers first = TakeSerialNumber(settings);
  Require(first.previous == text, "the serial number keeps the text it counted down from");
  Require(first.next >= 0, "a serial number is never negative");
  Require(settings.Read(keys::SerialNo) == std::to_string(first.next), "the new serial is stored");
  if (const std::optional<long> stored = ParseLong(text); stored && *stored > 0)
    Require(first.next == *stored - 1, "a stored number counts down by one");
  const SerialNumbers second = TakeSerialNumber(settings);
  Require(second.next == (first.next == 0 ? 99999 : first.next - 1), "0 wraps to 99999");
}

bool SameLetters(std::string_view text, std::string_view upper) {
  if (text.size() != upper.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c =
        text[i] >= 'a' && text[i] <= 'z' ? static_cast<char>(text[i] - 'a' + 'A') : text[i];
    if (c != upper[i]) return false;
  }
  return true;
}

void CheckAudioSource(std::string_view text) {
  MemorySettings stored;
  for (const SettingKey& key : {keys::CaptureSource, keys::CaptureDevice, keys::AudioFile})
    stored.Store(key.name, text);
  const AudioSourceChoice choice = ReadAudioSource(stored);
  const CaptureSource expected = SameLetters(text, "DEVICE") ? CaptureSource::Device
                                 : SameLetters(text, "FILE") ? CaptureSource::File
                                                             : CaptureSource::Demodulator;
  Require(choice.source == expected,
          "the source is named in any case; anything else is the demodulator");
  Require(choice.device == text && choice.file == text, "the device and file are kept as stored");
  MemorySettings written;
  WriteAudioSource(written, choice);
  Require(ReadAudioSource(written) == choice, "an audio source choice reads back as written");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckParseLong(text);
  CheckDialogNumber(text);
  CheckUsbId(text);
  CheckSerialNumber(text);
  CheckAudioSource(text);
  return 0;
}
