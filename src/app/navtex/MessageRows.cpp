#include "app/navtex/MessageRows.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {
bool Passes(const IndexEntry& e, const MessageFilter& filter) {
  if (filter.station == 0 && filter.subject == 0) return true;
  if (!e.id.identified) return false;
  return (filter.station == 0 || e.id.station == filter.station) &&
         (filter.subject == 0 || e.id.subject == filter.subject);
}

std::string TimeText(std::time_t t) {
  std::tm utc{};
  gmtime_r(&t, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
  return text;
}
}  // namespace

std::string SubjectLabel(char subject) {
  std::string text(1, subject);
  const std::string_view name = SubjectName(subject);
  if (!name.empty()) text += "  " + std::string(name);
  return text;
}

std::vector<IndexEntry> ListedEntries(const std::vector<IndexEntry>& entries,
                                      const MessageFilter& filter) {
  std::vector<IndexEntry> listed;
  for (auto it = entries.rbegin(); it != entries.rend(); ++it)
    if (Passes(*it, filter)) listed.push_back(*it);
  std::stable_sort(listed.begin(), listed.end(), [](const IndexEntry& a, const IndexEntry& b) {
    return a.received > b.received;
  });
  return listed;
}

MessageRow RowOf(const IndexEntry& entry) {
  MessageRow row;
  row.errors = !ReceivedCorrectly(entry.errors);
  char serial[8] = "-";
  char ratio[32];
  std::snprintf(ratio, sizeof ratio, "%.1f%%", 100.0 * ErrorRatio(entry.errors));
  const NavtexIdentity& id = entry.id;
  if (id.identified) std::snprintf(serial, sizeof serial, "%02d", id.serial);
  row.cells = {row.errors ? kErrorMark : "",
               TimeText(entry.received),
               id.identified ? std::string(1, id.station) : "-",
               id.identified ? SubjectLabel(id.subject) : "-",
               serial,
               ratio,
               std::to_string(entry.copies)};
  return row;
}
