#pragma once
// The comma fields of one raw database line.

#include <string>
#include <string_view>

// The line without its line end: a trailing line feed, then a trailing
// carriage return. A line without them is returned whole.
std::string_view WithoutLineEnd(std::string_view line);

// What follows the first comma; the whole text when there is none.
std::string_view AfterComma(std::string_view text);
// What precedes the first comma; the whole text when there is none.
std::string_view BeforeComma(std::string_view text);

// The station identifier that leads a "freq.txt" or "schedule.txt" line:
// true with the text before the first comma, false when the line has no
// comma and so no identifier field at all.
bool LeadingId(std::string_view line, std::string_view& id);
