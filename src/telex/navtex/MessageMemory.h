#pragma once
// Whether a message is new, a repeat to suppress, or another copy of one
// that has only been received with errors so far. A message identity is
// remembered from the stored copy's time of reception for 72 hours (the
// longest a receiver may keep it), after which a copy counts as new again.
// Serial number 00 and unidentified messages are never taken as repeats.

#include <ctime>
#include <vector>

#include "telex/navtex/MessageIndex.h"

inline constexpr std::time_t kMemorySeconds = 72 * 3600;

enum class Outcome {
  kNew,       // shown and stored
  kRepeat,    // a correct copy is already stored: counted, not shown
  kAgain,     // only copies with errors so far: shown, counted, the better copy kept
  kRejected,  // not selected: neither shown nor stored
};

struct Decision {
  Outcome outcome = Outcome::kNew;
  int entry = -1;         // the entry that remembers the identity (kRepeat, kAgain)
  bool keepCopy = false;  // this copy replaces the stored one (kAgain)
};

// The entry that still remembers `id` at `now` (the latest of its entries),
// or -1.
int RememberedEntry(const std::vector<IndexEntry>& entries, const NavtexIdentity& id,
                    std::time_t now);

Decision Decide(const std::vector<IndexEntry>& entries, const NavtexIdentity& id,
                const ErrorCount& errors, std::time_t now);
