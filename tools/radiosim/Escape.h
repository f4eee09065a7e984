#pragma once
// Bytes from the line as one printable log field: CR and LF as the text
// "\r" and "\n", a backslash doubled, other unprintable bytes as "\xHH".

#include <string>
#include <string_view>

namespace radiosim {

std::string Escape(std::string_view bytes);

}  // namespace radiosim
