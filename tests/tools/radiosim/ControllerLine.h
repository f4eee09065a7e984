#pragma once
// The controller's end of the simulator's line: the pseudo-terminal's slave
// opened by its path, raw and non-blocking, as a serial port would be.

#include <termios.h>

#include <string>
#include <string_view>

class ControllerLine {
 public:
  explicit ControllerLine(const std::string& path);
  ControllerLine(const ControllerLine&) = delete;
  ControllerLine& operator=(const ControllerLine&) = delete;
  ~ControllerLine();

  bool IsOpen() const { return fd_ >= 0; }
  bool SetSpeed(speed_t speed);
  // False when not every byte could be written.
  bool Write(std::string_view bytes);
  // Whatever has arrived so far.
  std::string Read();
  void Close();

 private:
  int fd_ = -1;
};
