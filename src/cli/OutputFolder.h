#pragma once
// corvo-decode's output folder.

#include <string>

// Makes `dir` and its missing parents, as users expect of an output folder.
// False, with the reason, when it cannot be made or the path is taken by
// something that is not a folder. An empty `dir` (the working folder) is
// always usable.
bool MakeOutputFolder(const std::string& dir, std::string& reason);
