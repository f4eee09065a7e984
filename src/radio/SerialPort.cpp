#include "radio/SerialPort.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {
struct RateEntry {
  wxBaud baud;
  speed_t speed;
};
constexpr RateEntry kRates[] = {
    {wxBAUD_150, B150},       {wxBAUD_300, B300},       {wxBAUD_600, B600},
    {wxBAUD_1200, B1200},     {wxBAUD_2400, B2400},     {wxBAUD_4800, B4800},
    {wxBAUD_9600, B9600},     {wxBAUD_19200, B19200},   {wxBAUD_38400, B38400},
    {wxBAUD_57600, B57600},   {wxBAUD_115200, B115200}, {wxBAUD_230400, B230400},
    {wxBAUD_460800, B460800}, {wxBAUD_921600, B921600},
};

// The rate the line really runs at for a requested one.
wxBaud KnownRate(wxBaud baud) {
  for (const RateEntry& e : kRates)
    if (e.baud == baud) return baud;
  return wxBAUD_19200;
}
}  // namespace

int wxIOBase::Ioctl(int, void*) { return -1; }

int wxSerialPort_x::Ioctl(int, void*) { return -1; }

int wxSerialPort_x::GetSettingsAsString(char* buf, unsigned size) {
  static constexpr char kParityLetters[] = "NOEMS";
  const int p = m_dcs.parity;
  const char letter = (p >= 0 && p < 5) ? kParityLetters[p] : '?';
  return std::snprintf(buf, size, "%i%c%i %i %s", m_dcs.stopbits, letter, m_dcs.wordlen,
                       static_cast<int>(m_dcs.baud), m_devname.c_str());
}

speed_t wxSerialPort::AdaptBaudrate(wxBaud baud) {
  for (const RateEntry& e : kRates)
    if (e.baud == baud) return e.speed;
  return B19200;
}

wxSerialPort::~wxSerialPort() { CloseDevice(); }

int wxSerialPort::Fail(const std::string& reason) {
  const int error = errno;
  why_ = reason;
  errno = error;
  return -1;
}

int wxSerialPort::OpenDevice(const char* devname, void* settings) {
  why_.clear();
  const std::string name = devname != nullptr ? devname : "";
  // Opening again would overwrite the settings saved at the first open with
  // our own raw ones, and close could then never restore the line.
  if (fd >= 0) {
    errno = EBUSY;
    return Fail(name + ": the port is already open");
  }
  if (settings != nullptr && settings != &m_dcs) m_dcs = *static_cast<wxSerialPort_DCS*>(settings);
  const int f = ::open(name.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (f < 0) return Fail(DescribeSerialFailure(name, errno));
  int error = 0;
  if (tcgetattr(f, &t) != 0)
    error = ENOTTY;
  else if (flock(f, LOCK_EX | LOCK_NB) != 0)
    error = errno == EWOULDBLOCK ? EBUSY : errno;
  if (error != 0) {
    ::close(f);
    errno = error;
    return Fail(DescribeSerialFailure(name, error));
  }
  // Keeps other openers out (root passes it; the lock above holds for all).
  ioctl(f, TIOCEXCL);
  save_t = t;
  m_devname = name;
  fd = f;
  if (Configure() != 0) {
    error = errno;
    CloseDevice();
    errno = error;
    return Fail(DescribeSerialFailure(name, error));
  }
  // Pseudo-terminals and some adapters keep no counters: start from zero.
  ReadCounters(save_info);
  last_info = save_info;
  return fd;
}

int wxSerialPort::Configure() {
  m_dcs.baud = KnownRate(m_dcs.baud);
  ApplyLineSettings(t, m_dcs);
  return tcsetattr(fd, TCSANOW, &t);
}

void ApplyLineSettings(termios& t, const wxSerialPort_DCS& dcs) {
  cfsetispeed(&t, wxSerialPort::AdaptBaudrate(dcs.baud));
  cfsetospeed(&t, wxSerialPort::AdaptBaudrate(dcs.baud));
  if (dcs.parity == wxPARITY_NONE) {
    t.c_cflag &= ~PARENB;
  } else if (dcs.parity == wxPARITY_ODD) {
    t.c_cflag |= PARENB | PARODD;
  } else {
    t.c_cflag |= PARENB;
    t.c_cflag &= ~PARODD;
  }
  if (dcs.stopbits == 2)
    t.c_cflag |= CSTOPB;
  else
    t.c_cflag &= ~CSTOPB;
  t.c_cflag &= ~CSIZE;
  switch (dcs.wordlen) {
    case 5: t.c_cflag |= CS5; break;
    case 6: t.c_cflag |= CS6; break;
    case 7: t.c_cflag |= CS7; break;
    default: t.c_cflag |= CS8; break;
  }
  if (dcs.rtscts)
    t.c_cflag |= CRTSCTS;
  else
    t.c_cflag &= ~CRTSCTS;
  // A receiver without modem lines must still be heard: ignore carrier
  // detect and enable the receiver.
  t.c_cflag |= CLOCAL | CREAD;
  t.c_lflag &= ~(ICANON | ECHO | ECHOE | ISIG | IEXTEN);
  t.c_iflag &= ~(IXON | ICRNL | ISTRIP | INPCK | BRKINT);
  t.c_iflag |= IGNPAR;
  t.c_oflag &= ~OPOST;
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
}

int wxSerialPort::CloseDevice() {
  if (fd < 0) return 0;
  tcflush(fd, TCOFLUSH);
  tcsetattr(fd, TCSANOW, &save_t);
  ioctl(fd, TIOCNXCL);
  const int result = ::close(fd);
  fd = -1;
  return result;
}

int wxSerialPort::Read(char* buf, unsigned len) {
  if (fd < 0) {
    errno = EBADF;
    return -1;
  }
  const ssize_t n = ::read(fd, buf, len);
  // With no minimum count Linux answers 0 rather than "would block".
  if (n == 0 && len > 0) {
    errno = EAGAIN;
    return -1;
  }
  return static_cast<int>(n);
}

int wxSerialPort::Write(const char* buf, unsigned len) {
  if (fd < 0) {
    errno = EBADF;
    return -1;
  }
  return static_cast<int>(::write(fd, buf, len));
}

int wxSerialPort::SetBaudRate(wxBaud baud) {
  if (fd < 0) {
    errno = EBADF;
    return -1;
  }
  const wxBaud rate = KnownRate(baud);
  cfsetispeed(&t, AdaptBaudrate(rate));
  cfsetospeed(&t, AdaptBaudrate(rate));
  m_dcs.baud = rate;
  return tcsetattr(fd, TCSANOW, &t) == 0 ? 0 : -1;
}
