// The serial port's modem lines, break, error counters and the sentences
// that explain a failed open.
#include <linux/serial.h>
#include <sys/ioctl.h>

#include <cerrno>
#include <cstring>

#include "radio/SerialPort.h"

int wxSerialPort::LineCall(unsigned long request, int* bits) {
  if (fd < 0) {
    errno = EBADF;
    return -1;
  }
  return ioctl(fd, request, bits);
}

int wxSerialPort::GetLineState(wxSerialLineState* lines) {
  int bits = 0;
  const int result = LineCall(TIOCMGET, &bits);
  if (result == 0 && lines != nullptr) *lines = static_cast<wxSerialLineState>(bits);
  return result;
}

int wxSerialPort::SetLineState(wxSerialLineState lines) {
  int bits = lines;
  return LineCall(TIOCMBIS, &bits);
}

int wxSerialPort::ClrLineState(wxSerialLineState lines) {
  int bits = lines;
  return LineCall(TIOCMBIC, &bits);
}

int wxSerialPort::ChangeLineState(wxSerialLineState lines) {
  int bits = lines;
  return LineCall(TIOCMSET, &bits);
}

int wxSerialPort::SendBreak(int duration) {
  if (fd < 0) {
    errno = EBADF;
    return -1;
  }
  return tcsendbreak(fd, duration);
}

int wxSerialPort::ReadCounters(wxSerialCounters& out) const {
  out = wxSerialCounters{};
  if (fd < 0) {
    errno = EBADF;
    return -1;
  }
  serial_icounter_struct counters{};
  const int result = ioctl(fd, TIOCGICOUNT, &counters);
  if (result != 0) return result;
  out.brk = counters.brk;
  out.frame = counters.frame;
  out.overrun = counters.overrun;
  out.parity = counters.parity;
  return 0;
}

int wxSerialPort::Ioctl(int request, void* args) {
  if (request == CTB_RESET) return SendBreak(0);
  if (request < CTB_SER_GETEINFO || request > CTB_SER_GETPAR) return -1;
  wxSerialCounters now;
  const int result = ReadCounters(now);
  if (result != 0) return result;
  if (request == CTB_SER_GETEINFO) {
    if (args == nullptr) return -1;
    auto* info = static_cast<wxSerialPort_EINFO*>(args);
    info->brk = now.brk - save_info.brk;
    info->frame = now.frame - save_info.frame;
    info->overrun = now.overrun - save_info.overrun;
    info->parity = now.parity - save_info.parity;
    return 0;
  }
  // One counter, as the count since the last such query.
  int since = 0;
  switch (request) {
    case CTB_SER_GETBRK: since = now.brk - last_info.brk; break;
    case CTB_SER_GETFRM: since = now.frame - last_info.frame; break;
    case CTB_SER_GETOVR: since = now.overrun - last_info.overrun; break;
    default: since = now.parity - last_info.parity; break;
  }
  if (args != nullptr) *static_cast<int*>(args) = since;
  last_info = now;
  return 0;
}

std::string DescribeSerialFailure(const std::string& device, int error) {
  const std::string name = device.empty() ? std::string("(no device named)") : device;
  switch (error) {
    case ENOENT:
    case ENODEV:
    case ENXIO:
      return name + ": no such device – is the receiver (or its USB adapter) connected?";
    case EACCES:
    case EPERM:
      return name + ": permission denied – the user must be in the group dialout";
    case EBUSY:
    case EWOULDBLOCK:
      return name + ": busy – the port is held by another program";
    case ENOTTY:
    case EISDIR:
      return name + ": not a serial port";
    default:
      return name + ": " + std::strerror(error);
  }
}
