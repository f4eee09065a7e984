#pragma once
// The checks an ICOM marine set makes on a "$PICOA" sentence (NMEA 0183
// framing): "$", the body, "*", two upper-case hexadecimal digits that are
// the exclusive-or of the body's characters, then CR LF.

#include <optional>
#include <string>
#include <string_view>

namespace radiosim {

// The exclusive-or of every character of `body`.
unsigned NmeaChecksum(std::string_view body);

// What is wrong with one line received from the controller, or nothing when
// it is a sound sentence. A line holding only "$" is an empty sentence:
// there is nothing to check in it.
std::optional<std::string> SentenceFault(std::string_view line);

}  // namespace radiosim
