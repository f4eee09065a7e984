#pragma once
// Generated radio telex recordings decoded by both chains, for the
// measurement programs and the tests (the samples as CaptureSamples() in
// NavtexRuns.h makes them).

#include <string>
#include <vector>

namespace measure {

// The standard chain's settling: the bit-length estimate needs about this
// long before its characters can be trusted.
inline constexpr double kStandardTelexSettlingSeconds = 15;

// The text each chain prints for the samples.
std::string DecodeStandardTelex(const std::vector<int>& samples);
std::string DecodeEnhancedTelex(const std::vector<int>& samples);

// A telex message's text as the decoders print it: every newline as CR and
// a vertical bar for the line feed.
std::string TelexPrinted(const std::string& text);

}  // namespace measure
