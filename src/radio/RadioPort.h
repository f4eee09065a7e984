#pragma once
// The line the receiver controller speaks over, and the pauses between its
// commands. The real line is a serial device (SerialRadioPort); tests give a
// fake that records every open, speed change, write and wait.

#include <string>
#include <string_view>

class IRadioPort {
 public:
  virtual ~IRadioPort() = default;
  // Opens `device` at 19200 bit/s, 8 data bits, no parity, 1 stop bit, no
  // flow control. Returns the descriptor (>= 0) or a negative value; on
  // failure `why` names the device and the reason in words for the user.
  virtual int Open(const std::string& device, std::string& why) = 0;
  virtual bool IsOpen() const = 0;
  // 0, or -1 when the port is closed or the rate cannot be set.
  virtual int SetBaudRate(int baud) = 0;
  // Bytes written, or -1.
  virtual int Write(std::string_view bytes) = 0;
  // Bytes read, 0, or -1 when nothing is waiting or the port is closed.
  virtual int Read(char* buf, unsigned len) = 0;
  // Restores the line settings found at open; a no-op while closed.
  virtual void Close() = 0;
};

class IRadioWait {
 public:
  virtual ~IRadioWait() = default;
  virtual void Wait(int milliseconds) = 0;
};
