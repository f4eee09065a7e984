#pragma once
// Reading a station database file line by line, as bytes: no charset
// conversion and no limit on a line's length, so a long line is never taken
// as two.

#include <functional>
#include <string>

// Calls `take` with each line of the file at `path`, line feed included when
// the line has one (the last line of a file may not), until the file ends or
// `take` returns false. Returns false when the file cannot be opened.
bool ForEachLine(const std::string& path, const std::function<bool(const std::string&)>& take);
