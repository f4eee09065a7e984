#pragma once
// Message text for the telex and NAVTEX generators: given on the command
// line, or read from a file.

#include <string>

namespace toolcli {

bool ReadTextFile(const std::string& path, std::string& text, std::string& error);

// The text to send: the file's content when a file is named, else the
// inline text, else the fallback.
bool ChooseText(const std::string& inline_, const std::string& file, const std::string& fallback,
                std::string& text, std::string& error);

}  // namespace toolcli
