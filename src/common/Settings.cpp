#include "common/Settings.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>

std::optional<long> ParseLong(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  std::size_t end = text.size();
  while (end > i && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  std::string digits(text.substr(i, end - i));
  if (digits.empty()) return std::nullopt;
  std::size_t d = (digits[0] == '-' || digits[0] == '+') ? 1 : 0;
  if (d == digits.size()) return std::nullopt;
  for (std::size_t k = d; k < digits.size(); ++k)
    if (!std::isdigit(static_cast<unsigned char>(digits[k]))) return std::nullopt;
  errno = 0;
  long value = std::strtol(digits.c_str(), nullptr, 10);
  if (errno == ERANGE) return std::nullopt;
  return value;
}

std::string ISettings::Read(const SettingKey& key) const {
  if (auto v = Lookup(key.name)) return *v;
  return std::string(key.fallback);
}

long ISettings::ReadLong(const SettingKey& key) const {
  if (auto v = Lookup(key.name))
    if (auto n = ParseLong(*v)) return *n;
  return ParseLong(key.fallback).value_or(0);
}

void ISettings::Write(const SettingKey& key, std::string_view value) { Store(key.name, value); }

void ISettings::Write(const SettingKey& key, long value) { Store(key.name, std::to_string(value)); }
