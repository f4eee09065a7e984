#pragma once
// Runs a program as its own process, as a shell would: arguments, working
// folder, standard input from a file or through a pipe; returns how it
// ended and everything it wrote.

#include <string>
#include <vector>

struct ProgramRun {
  std::vector<std::string> args;  // after the program's name
  std::string workingFolder;      // empty: this process's
  std::string inputFile;          // standard input; empty: /dev/null
  bool inputThroughPipe = false;  // true: `inputBytes` are written into a pipe
  std::vector<char> inputBytes;
};

struct ProgramResult {
  bool exited = false;  // false: killed by a signal (or never started)
  int exitCode = -1;
  int signal = 0;
  std::string out;  // standard output
  std::string err;  // standard error
};

// Kills the program after two minutes: a hang is a failure, not a stall.
ProgramResult RunProgram(const std::string& program, const ProgramRun& run);
