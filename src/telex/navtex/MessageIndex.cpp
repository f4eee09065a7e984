#include "telex/navtex/MessageIndex.h"

#include <charconv>
#include <cstdio>

#include "telex/navtex/MessageAssembler.h"

namespace {
constexpr std::string_view kFirstLine = "Stormglass NAVTEX index 1";
constexpr std::string_view kUnidentified = "unidentified";
constexpr std::string_view kSuffix = ".txt";

std::optional<NavtexIdentity> ParseIdentity(std::string_view text) {
  if (text == kUnidentified) return NavtexIdentity{};
  const NavtexIdentity id = ParseHeader(" " + std::string(text));
  if (!id.identified || IdentityText(id) != text) return std::nullopt;
  return id;
}

template <typename Number>
bool ParseNumber(std::string_view text, Number& value) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc{} && ptr == end && value >= 0;
}

std::vector<std::string_view> Split(std::string_view line, char separator) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  for (std::size_t at = line.find(separator); at != std::string_view::npos;
       at = line.find(separator, start)) {
    fields.push_back(line.substr(start, at - start));
    start = at + 1;
  }
  fields.push_back(line.substr(start));
  return fields;
}

std::string FormatLine(const IndexEntry& e) {
  return IdentityText(e.id) + '\t' + UtcText(e.received) + '\t' + std::to_string(e.errors.lost) +
         '\t' + std::to_string(e.errors.total) + '\t' + std::to_string(e.copies) + '\t' + e.file;
}

// A line is taken only when it is exactly what FormatLine writes, so that
// a digit changed by damage ("007" for "7") is not taken as a value.
std::optional<IndexEntry> ParseLine(std::string_view line) {
  const std::vector<std::string_view> f = Split(line, '\t');
  if (f.size() != 6) return std::nullopt;
  IndexEntry e;
  const std::optional<NavtexIdentity> id = ParseIdentity(f[0]);
  const std::optional<std::time_t> received = ParseUtcText(f[1]);
  if (!id || !received) return std::nullopt;
  e.id = *id;
  e.received = *received;
  if (!ParseNumber(f[2], e.errors.lost) || !ParseNumber(f[3], e.errors.total) ||
      !ParseNumber(f[4], e.copies))
    return std::nullopt;
  e.file = std::string(f[5]);
  NavtexIdentity named;
  std::time_t ignored = 0;
  const bool fileOk = ParseMessageFileName(e.file, named, ignored) && named == e.id;
  if (!fileOk || e.errors.lost > e.errors.total || e.copies < 1 || FormatLine(e) != line)
    return std::nullopt;
  return e;
}
}  // namespace

std::string UtcText(std::time_t t) {
  std::tm utc{};
  if (gmtime_r(&t, &utc) == nullptr) return "";
  char text[80];
  std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
  return text;
}

// Read field by field, then checked by writing it back: a day or hour out of
// range would come back as another text.
std::optional<std::time_t> ParseUtcText(std::string_view text) {
  if (text.size() != 16 || text[8] != 'T' || text[15] != 'Z') return std::nullopt;
  const auto field = [&](std::size_t at, std::size_t length, int& value) {
    return ParseNumber(text.substr(at, length), value);
  };
  std::tm utc{};
  if (!field(0, 4, utc.tm_year) || !field(4, 2, utc.tm_mon) || !field(6, 2, utc.tm_mday) ||
      !field(9, 2, utc.tm_hour) || !field(11, 2, utc.tm_min) || !field(13, 2, utc.tm_sec))
    return std::nullopt;
  utc.tm_year -= 1900;
  utc.tm_mon -= 1;
  const std::time_t t = timegm(&utc);
  if (UtcText(t) != text) return std::nullopt;
  return t;
}

std::string MessageFileName(const NavtexIdentity& id, std::time_t received, int variant) {
  std::string name = IdentityText(id) + "_" + UtcText(received);
  if (variant > 1) name += "-" + std::to_string(variant);
  return name + std::string(kSuffix);
}

bool ParseMessageFileName(std::string_view name, NavtexIdentity& id, std::time_t& received) {
  if (name.size() <= kSuffix.size() || !name.ends_with(kSuffix)) return false;
  name.remove_suffix(kSuffix.size());
  const std::size_t underscore = name.find('_');
  if (underscore == std::string_view::npos) return false;
  const std::optional<NavtexIdentity> named = ParseIdentity(name.substr(0, underscore));
  std::string_view rest = name.substr(underscore + 1);
  const std::size_t dash = rest.find('-');
  if (dash != std::string_view::npos) {
    int variant = 0;
    if (!ParseNumber(rest.substr(dash + 1), variant) || variant < 2) return false;
    rest = rest.substr(0, dash);
  }
  const std::optional<std::time_t> time = ParseUtcText(rest);
  if (!named || !time) return false;
  id = *named;
  received = *time;
  return true;
}

std::string FormatIndex(const std::vector<IndexEntry>& entries) {
  std::string text(kFirstLine);
  text += '\n';
  for (const IndexEntry& e : entries) {
    if (e.file.empty()) continue;  // its file could not be written
    text += FormatLine(e) + '\n';
  }
  return text;
}

bool ParseIndex(std::string_view text, std::vector<IndexEntry>& entries, std::string& error) {
  entries.clear();
  if (!text.ends_with('\n')) {
    error = "the index ends part way through a line";
    return false;
  }
  text.remove_suffix(1);
  const std::vector<std::string_view> lines = Split(text, '\n');
  if (lines.front() != kFirstLine) {
    error = "the index does not start with \"" + std::string(kFirstLine) + "\"";
    return false;
  }
  for (std::size_t n = 1; n < lines.size(); ++n) {
    const std::optional<IndexEntry> entry = ParseLine(lines[n]);
    if (!entry) {
      entries.clear();
      error = "line " + std::to_string(n + 1) + " of the index is damaged";
      return false;
    }
    entries.push_back(*entry);
  }
  return true;
}
