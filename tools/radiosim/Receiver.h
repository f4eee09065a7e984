#pragma once
// One simulated receiver: takes the bytes its controller sends, logs each
// command with the line speed it came at, and answers as the receiver
// family does: an ICOM marine set echoes every sound sentence, an
// IC-PCR1000 acknowledges each command with "G000" and answers the signal
// query "I1?" with its level, a TS-450S and a Lowe HF-150 say nothing.
//
// Log lines: "<bit/s> <command>" with the command escaped (Escape.h), and
// after an ICOM sentence whose check fails, "bad checksum: <why>".

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "radiosim/CommandSplitter.h"
#include "radiosim/Family.h"

namespace radiosim {

using LogLine = std::function<void(const std::string& line)>;

// A signal level given as text: one or two hexadecimal digits, 00 to FF.
std::optional<unsigned> ParseLevel(std::string_view text);

class Receiver {
 public:
  Receiver(Family family, unsigned level, LogLine log);

  // Bytes received at `speed` bit/s; returns the receiver's answer.
  std::string Receive(std::string_view bytes, int speed);
  // The line has been quiet for a while (see CommandSplitter::AwaitsQuiet).
  bool AwaitsQuiet() const { return splitter_.AwaitsQuiet(); }
  std::string Quiet(int speed);
  // The line ends: logs what is left of an unfinished command.
  void Finish(int speed);

  // The IC-PCR1000's signal level; may be changed from another thread.
  void SetLevel(unsigned level) { level_ = level & 0xFFu; }
  unsigned Level() const { return level_; }

 private:
  std::string Answer(const std::string& command, int speed);
  std::string PcrAnswer(const std::string& command) const;

  Family family_;
  std::atomic<unsigned> level_;
  LogLine log_;
  CommandSplitter splitter_;
};

}  // namespace radiosim
