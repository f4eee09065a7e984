#pragma once
// sg-radiosim run as a user runs it: its standard input, output and error
// on pipes, so a test can read its lines as they come, type instructions
// and end it.

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

class ProgramRun {
 public:
  ProgramRun(const std::string& program, const std::vector<std::string>& arguments);
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;
  ~ProgramRun();

  // The next line on standard output, without its line end; nothing when
  // none comes within five seconds or the output ends.
  std::optional<std::string> Line();
  void Type(const std::string& text);
  void CloseInput();
  void Signal(int signal);
  // The exit status once it has ended (waits up to five seconds; -1 when it
  // did not end or ended by a signal). Standard error is read to the end.
  int Status();
  const std::string& Errors() const { return errors_; }

 private:
  pid_t pid_ = -1;
  int in_ = -1, out_ = -1, err_ = -1;
  std::string pending_, errors_;
  std::optional<int> status_;
};
