#pragma once
// The receiver simulator running on a thread of its own, as sg-radiosim runs
// it, for tests that drive a real controller against it.

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "radiosim/PseudoTerminal.h"
#include "radiosim/Receiver.h"
#include "radiosim/SimulatorLoop.h"

class SimulatedReceiver {
 public:
  SimulatedReceiver(radiosim::Family family, unsigned level);
  SimulatedReceiver(const SimulatedReceiver&) = delete;
  SimulatedReceiver& operator=(const SimulatedReceiver&) = delete;
  ~SimulatedReceiver();

  // Empty when the simulator runs; otherwise why it does not.
  const std::string& Trouble() const { return trouble_; }
  // The device to give the controller as its port.
  std::string Device() const { return line_.SlavePath(); }

  // The log once it holds `lines` lines, or as it is after five seconds.
  std::vector<std::string> LogOnce(std::size_t lines);
  // An instruction, as typed on sg-radiosim's standard input.
  void Instruct(const std::string& line);
  // Returns once the receiver's signal level is `level` (true), or after
  // five seconds (false).
  bool LevelBecomes(unsigned level);
  // Ends the loop; the log is then final.
  std::vector<std::string> Stop();
  // The receiver goes away: the loop ends and the line hangs up.
  void HangUp();

 private:
  void Note(const std::string& line);

  radiosim::PseudoTerminal line_;
  int control_[2] = {-1, -1};
  int stop_[2] = {-1, -1};
  std::optional<radiosim::Receiver> receiver_;
  std::optional<radiosim::SimulatorLoop> loop_;
  std::thread thread_;
  std::string trouble_;
  std::mutex mutex_;
  std::condition_variable grown_;
  std::vector<std::string> log_;
};
