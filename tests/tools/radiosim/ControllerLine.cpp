#include "ControllerLine.h"

#include <fcntl.h>
#include <unistd.h>

ControllerLine::ControllerLine(const std::string& path) {
  fd_ = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  termios raw{};
  if (fd_ >= 0 && ::tcgetattr(fd_, &raw) == 0) {
    ::cfmakeraw(&raw);
    if (::tcsetattr(fd_, TCSANOW, &raw) == 0) return;
  }
  Close();
}

ControllerLine::~ControllerLine() { Close(); }

bool ControllerLine::SetSpeed(speed_t speed) {
  termios line{};
  if (::tcgetattr(fd_, &line) != 0) return false;
  ::cfsetispeed(&line, speed);
  ::cfsetospeed(&line, speed);
  return ::tcsetattr(fd_, TCSANOW, &line) == 0;
}

bool ControllerLine::Write(std::string_view bytes) {
  return ::write(fd_, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}

std::string ControllerLine::Read() {
  std::string got;
  char bytes[1024];
  for (ssize_t n; (n = ::read(fd_, bytes, sizeof bytes)) > 0;) {
    got.append(bytes, static_cast<std::size_t>(n));
  }
  return got;
}

void ControllerLine::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}
