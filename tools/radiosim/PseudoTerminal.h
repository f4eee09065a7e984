#pragma once
// The simulated receiver's serial line: a pseudo-terminal pair. The
// controller opens the slave side by its path as it would a serial device;
// the simulator reads and answers on the master side. The simulator keeps a
// descriptor of its own on the slave so that it can read the line settings
// the controller chose, and so that the line does not hang up whenever the
// controller closes it.

#include <string>

namespace radiosim {

class PseudoTerminal {
 public:
  PseudoTerminal() = default;
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;
  ~PseudoTerminal();

  // Opens a pair, the slave side raw as a serial line would be. False with
  // `why` when a step fails.
  bool Open(std::string& why);

  int Master() const { return master_; }
  int Slave() const { return slave_; }
  // The device the controller opens ("/dev/pts/N").
  const std::string& SlavePath() const { return path_; }

  // The line speed the controller has set, in bit/s; 0 when unknown.
  int LineSpeed() const;

  // The receiver goes away: the controller's side hangs up.
  void Close();

 private:
  bool OpenPair(std::string& why);

  int master_ = -1;
  int slave_ = -1;
  std::string path_;
};

// The bit/s a termios speed code stands for; 0 for B0 or an unknown code.
int SpeedBits(unsigned code);

}  // namespace radiosim
