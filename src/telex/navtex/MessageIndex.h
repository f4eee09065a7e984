#pragma once
// The index of the message store: one line per stored message with its
// identity, UTC time of reception, lost and total characters, copies seen and
// file name. It is a plain text file, so a person can read it, and a line
// that does not read back exactly is taken as damage.

#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "telex/navtex/NavtexMessage.h"

struct IndexEntry {
  NavtexIdentity id;
  std::time_t received = 0;
  ErrorCount errors;
  int copies = 1;
  std::string file;  // a name in the store's folder; "" when it could not be written

  friend bool operator==(const IndexEntry&, const IndexEntry&) = default;
};

// "20261215T140500Z", and back; nullopt for anything else.
std::string UtcText(std::time_t t);
std::optional<std::time_t> ParseUtcText(std::string_view text);

// "FA01_20261215T140500Z.txt" (or "unidentified_..."), with "-2", "-3" ...
// before ".txt" for a name already taken.
std::string MessageFileName(const NavtexIdentity& id, std::time_t received, int variant);
// The identity and time a message file's name gives; false for a name of
// no message file.
bool ParseMessageFileName(std::string_view name, NavtexIdentity& id, std::time_t& received);

// Entries without a file are left out.
std::string FormatIndex(const std::vector<IndexEntry>& entries);
// False, with `error` naming the first damaged line, when the text is no
// index; `entries` then holds nothing.
bool ParseIndex(std::string_view text, std::vector<IndexEntry>& entries, std::string& error);
