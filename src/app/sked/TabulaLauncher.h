#pragma once
// Starting the schedule editor "tabula" from the receiver: the program
// installed beside the receiver (or, for a receiver run from its build
// tree, the editor built there), else the one on the PATH, never one in the
// working folder (a data folder is no place to run programs from), started
// with an argument vector (no shell), without waiting for it.

#include <string>
#include <vector>

// The editor to run: "tabula" in the first of `folders` where it is an
// executable file, else the first executable "tabula" in the folders of
// `searchPath` (colon-separated; entries that are not absolute, which name
// the current folder, are skipped); empty when there is none.
std::string FindTabula(const std::vector<std::string>& folders, const std::string& searchPath);

// Starts the editor; false with a message for the user when it cannot be.
bool StartTabula(std::string& message);
