#pragma once
// The simulator's event loop: carries the controller's bytes to the
// receiver and its answers back, takes instructions ("level 7F") from a
// control descriptor (the program's standard input), and ends when told to
// stop.

#include <functional>
#include <string>

#include "radiosim/PseudoTerminal.h"
#include "radiosim/Receiver.h"

namespace radiosim {

struct LoopInputs {
  int control = -1;  // lines of instructions; the loop ends when it closes
  int stop = -1;     // the loop ends as soon as this is readable
};

class SimulatorLoop {
 public:
  // `notice` gets messages for the person running the simulator: a control
  // line it does not understand, an answer the line had no room for.
  SimulatorLoop(PseudoTerminal& line, Receiver& receiver, LoopInputs inputs,
                std::function<void(const std::string&)> notice);

  // Waits up to `timeoutMs` (-1: for ever) for the controller, the control
  // input or the stop signal, and handles what came. False once the loop
  // should end.
  bool Step(int timeoutMs);
  // Steps until the loop ends, then logs what is left on the line.
  void Run();

  // How long the line must be quiet before a command without a line end is
  // taken as complete.
  static constexpr int kQuietMs = 40;

 private:
  void FromController();
  bool FromControl();
  void Instruction(const std::string& line);
  void Send(const std::string& answer);

  PseudoTerminal& line_;
  Receiver& receiver_;
  LoopInputs inputs_;
  std::function<void(const std::string&)> notice_;
  std::string controlText_;
};

}  // namespace radiosim
