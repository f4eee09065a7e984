#include "radio/SerialRadioPort.h"

#include <poll.h>

#include <cerrno>

int SerialRadioPort::Open(const std::string& device, std::string& why) {
  wxSerialPort_DCS dcs;  // 19200 bit/s, 8N1, no flow control
  const int fd = port_.Open(device.c_str(), &dcs);
  if (fd < 0) why = port_.LastFailure();
  return fd;
}

int SerialRadioPort::SetBaudRate(int baud) { return port_.SetBaudRate(static_cast<wxBaud>(baud)); }

int SerialRadioPort::Write(std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const int n = port_.Write(bytes.data() + done, static_cast<unsigned>(bytes.size() - done));
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno != EAGAIN && errno != EINTR) return -1;
    pollfd p{port_.Descriptor(), POLLOUT, 0};
    const int ready = poll(&p, 1, drainMs_);
    if (ready == 0) {
      errno = ETIMEDOUT;
      return -1;
    }
    if (ready < 0 && errno != EINTR) return -1;
    if (ready > 0 && (p.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0 && (p.revents & POLLOUT) == 0) {
      errno = EIO;
      return -1;
    }
  }
  return static_cast<int>(done);
}
