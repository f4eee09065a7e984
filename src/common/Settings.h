#pragma once
// The settings store as the engines and programs see it: text values under
// key names that match without regard to case. Every key the programs use,
// with its default, is listed once in SettingsKeys.h.

#include <optional>
#include <string>
#include <string_view>

struct SettingKey {
  std::string_view name;
  std::string_view fallback;  // the value read when the store has none
};

class ISettings {
 public:
  virtual ~ISettings() = default;

  // Raw access; implementations match names without regard to case and make
  // every Store durable before returning (no change is lost in a crash).
  virtual std::optional<std::string> Lookup(std::string_view name) const = 0;
  virtual void Store(std::string_view name, std::string_view value) = 0;

  std::string Read(const SettingKey& key) const;
  // The value as a whole decimal number; a missing or non-numeric value gives
  // the key's default (and 0 when that is not a number either).
  long ReadLong(const SettingKey& key) const;
  void Write(const SettingKey& key, std::string_view value);
  void Write(const SettingKey& key, long value);
  void Write(const SettingKey& key, int value) { Write(key, static_cast<long>(value)); }
  void Write(const SettingKey& key, const char* value) { Write(key, std::string_view(value)); }
  void Write(const SettingKey& key, const std::string& value) { Write(key, std::string_view(value)); }
};

// Parses optional blanks, an optional sign and decimal digits filling the rest
// of the text; anything else is not a number.
std::optional<long> ParseLong(std::string_view text);
