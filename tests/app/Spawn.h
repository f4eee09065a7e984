#pragma once
// Starting the real program from a test: its own environment, its stderr in
// a file, and never waiting without a deadline.

#include <sys/types.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class Process {
 public:
  // `environment` entries replace or add variables; an empty value removes
  // the variable.
  Process(const std::string& program, const std::vector<std::string>& args,
          const std::map<std::string, std::string>& environment, const std::string& stderrFile);
  // A process still running is killed.
  ~Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  pid_t Pid() const { return pid_; }
  bool Running();
  void Signal(int signalNumber);
  // The exit status, or nothing when it did not end within `timeoutMs` (or
  // was ended by a signal: then `signalled` is set).
  std::optional<int> Wait(int timeoutMs);
  int signalled = 0;

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
};

// Polls `condition` every 50 ms until it holds or `timeoutMs` passed.
bool WaitFor(const std::function<bool()>& condition, int timeoutMs);

// Runs a shell command and returns its standard output.
std::string Capture(const std::string& command);
