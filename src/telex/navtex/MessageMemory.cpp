#include "telex/navtex/MessageMemory.h"

int RememberedEntry(const std::vector<IndexEntry>& entries, const NavtexIdentity& id,
                    std::time_t now) {
  if (!id.identified || id.serial == 0) return -1;
  int latest = -1;
  for (int n = 0; n < static_cast<int>(entries.size()); ++n) {
    const IndexEntry& e = entries[static_cast<std::size_t>(n)];
    if (e.id != id || now - e.received >= kMemorySeconds) continue;
    if (latest < 0 || e.received >= entries[static_cast<std::size_t>(latest)].received) latest = n;
  }
  return latest;
}

Decision Decide(const std::vector<IndexEntry>& entries, const NavtexIdentity& id,
                const ErrorCount& errors, std::time_t now) {
  const int n = RememberedEntry(entries, id, now);
  if (n < 0) return Decision{Outcome::kNew, -1, true};
  const ErrorCount& stored = entries[static_cast<std::size_t>(n)].errors;
  if (ReceivedCorrectly(stored)) return Decision{Outcome::kRepeat, n, false};
  return Decision{Outcome::kAgain, n, ErrorRatio(errors) < ErrorRatio(stored)};
}
