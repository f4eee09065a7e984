#pragma once
// The receiver controller's line over a real serial device.

#include "radio/RadioPort.h"
#include "radio/SerialPort.h"

class SerialRadioPort : public IRadioPort {
 public:
  // `drainMs`: how long a write may wait for room in the output queue before
  // it counts as failed (a line with no flow control drains on its own).
  explicit SerialRadioPort(int drainMs = 3000) : drainMs_(drainMs) {}

  int Open(const std::string& device, std::string& why) override;
  bool IsOpen() const override { return port_.IsOpen(); }
  int SetBaudRate(int baud) override;
  // Writes every byte, waiting for room when the queue is full.
  int Write(std::string_view bytes) override;
  int Read(char* buf, unsigned len) override { return port_.Read(buf, len); }
  void Close() override { port_.Close(); }

 private:
  wxSerialPort port_;
  int drainMs_;
};
