#pragma once
// A pseudo-terminal pair for the serial port tests: the port opens the
// terminal side; the test reads what it sent on the other side and looks at
// the line settings through a second descriptor of its own.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

class PtyFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    device = ptsname(master);
    // Opened before the port, which then keeps further openers out.
    observer = open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(observer, 0);
  }
  void TearDown() override {
    if (observer >= 0) close(observer);
    if (master >= 0) close(master);
  }

  termios Seen() const {
    termios t{};
    EXPECT_EQ(tcgetattr(observer, &t), 0);
    return t;
  }
  // Everything that arrives on the other side within `ms` of quiet.
  std::string Received(int ms = 500) const {
    std::string out;
    char buf[256];
    pollfd p{master, POLLIN, 0};
    while (poll(&p, 1, ms) > 0) {
      const ssize_t n = read(master, buf, sizeof buf);
      if (n <= 0) break;
      out.append(buf, static_cast<std::size_t>(n));
      ms = 50;
    }
    return out;
  }
  void Send(const std::string& bytes) const {
    ASSERT_EQ(write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    tcdrain(master);
  }

  int master = -1;
  int observer = -1;
  std::string device;
};

inline bool SameSettings(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && cfgetispeed(&a) == cfgetispeed(&b) &&
         cfgetospeed(&a) == cfgetospeed(&b) && a.c_cc[VMIN] == b.c_cc[VMIN] &&
         a.c_cc[VTIME] == b.c_cc[VTIME];
}
