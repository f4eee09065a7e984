#pragma once
// Starting the schedule editor "tabula" from the receiver: the program
// installed beside the receiver, else the one on the PATH, never one in the
// working folder (a data folder is no place to run programs from), started
// with an argument vector (no shell), without waiting for it.

#include <string>

// The editor to run: `programFolder` + "/tabula" when that is an executable
// file, else the first executable "tabula" in the folders of `searchPath`
// (colon-separated; empty entries, which mean the current folder, are
// skipped); empty when there is none.
std::string FindTabula(const std::string& programFolder, const std::string& searchPath);

// Starts the editor; false with a message for the user when it cannot be.
bool StartTabula(std::string& message);
