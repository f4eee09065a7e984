#pragma once
// What the "NAVTEX Messages" window lists: the stored messages a filter lets
// through, newest first, each as the texts of its columns. No toolkit here.

#include <array>
#include <string>
#include <vector>

#include "telex/navtex/MessageIndex.h"

// A letter to match, or 0 for all. A message whose header could not be read
// has neither station nor subject and shows only while both are "all".
struct MessageFilter {
  char station = 0;
  char subject = 0;
};

// Newest first; entries received at the same second in reverse store order.
std::vector<IndexEntry> ListedEntries(const std::vector<IndexEntry>& entries,
                                      const MessageFilter& filter);

inline constexpr std::array<const char*, 7> kMessageColumns = {
    "Mark", "Time (UTC)", "Station", "Subject", "Serial", "Errors", "Copies"};
// The mark of a message not received correctly (error ratio of 4 % or more).
inline constexpr const char* kErrorMark = "ERRORS";

struct MessageRow {
  bool errors = false;
  std::array<std::string, kMessageColumns.size()> cells;
};

// "B  Meteorological warnings"; a letter without a meaning stands alone.
std::string SubjectLabel(char subject);

// e.g. "", "2026-12-15 14:05:00", "G", "A  Navigational warnings", "01",
// "0.0%", "1".
MessageRow RowOf(const IndexEntry& entry);
