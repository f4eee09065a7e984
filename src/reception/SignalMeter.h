#pragma once
// The receiver's signal meter: the IC-PCR1000 answers a signal-strength
// query with a line "I1" followed by two hexadecimal digits.

#include <optional>
#include <string>

// SigStr from a poll reply, or nothing when the reply carries no reading.
std::optional<int> ParseSignalReply(const std::string& reply);
// The bar of "|" shown in the status bar for a signal strength.
std::string SignalBar(int sigStr);
