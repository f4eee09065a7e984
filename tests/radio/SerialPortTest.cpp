// The serial port on a pseudo-terminal: line settings, speeds, reads and
// writes, restoring the line at close, refusing what is not a free serial
// port, and the port closed.
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "PtyFixture.h"
#include "radio/SerialPort.h"

namespace {
using SerialPortTest = PtyFixture;

struct LineCase {
  const char* name;
  wxSerialPort_DCS dcs;
  speed_t speed;
  tcflag_t size;
  bool parity;
  bool odd;
  bool twoStops;
  bool rtscts;
};

std::ostream& operator<<(std::ostream& os, const LineCase& c) { return os << c.name; }

const LineCase kLineCases[] = {
    {"Defaults", {}, B19200, CS8, false, false, false, false},
    {"Even7Two", {wxBAUD_4800, wxPARITY_EVEN, 7, 2, false}, B4800, CS7, true, false, true, false},
    {"Odd5Flow", {wxBAUD_9600, wxPARITY_ODD, 5, 1, true}, B9600, CS5, true, true, false, true},
    {"Mark6", {wxBAUD_1200, wxPARITY_MARK, 6, 1, false}, B1200, CS6, true, false, false, false},
    {"SpaceOddSizes", {wxBAUD_115200, wxPARITY_SPACE, 9, 3, false}, B115200, CS8, true, false, false, false},
    {"UnknownRate", {static_cast<wxBaud>(12345), wxPARITY_NONE, 8, 1, false}, B19200, CS8, false, false, false, false},
    {"ZeroRate", {static_cast<wxBaud>(0), wxPARITY_NONE, 8, 1, false}, B19200, CS8, false, false, false, false},
};

// Speed, stop bits, flow control and the raw mode, as any line shows them.
void ExpectLine(const termios& t, const LineCase& c) {
  EXPECT_EQ(cfgetispeed(&t), c.speed);
  EXPECT_EQ(cfgetospeed(&t), c.speed);
  EXPECT_EQ((t.c_cflag & CSTOPB) != 0, c.twoStops);
  EXPECT_EQ((t.c_cflag & CRTSCTS) != 0, c.rtscts);
  EXPECT_EQ(t.c_cflag & (CLOCAL | CREAD), tcflag_t(CLOCAL | CREAD));
  EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ECHOE | ISIG | IEXTEN), 0u);
  EXPECT_EQ(t.c_iflag & (IXON | ICRNL | ISTRIP | INPCK | BRKINT), 0u);
  EXPECT_NE(t.c_iflag & IGNPAR, 0u);
  EXPECT_EQ(t.c_oflag & OPOST, 0u);
  EXPECT_EQ(t.c_cc[VMIN], 0);
  EXPECT_EQ(t.c_cc[VTIME], 0);
}

class LineSettingsTest : public PtyFixture, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LineSettingsTest, SeenFromASecondDescriptor) {
  const LineCase& c = GetParam();
  wxSerialPort port;
  wxSerialPort_DCS dcs = c.dcs;
  ASSERT_GE(port.Open(device.c_str(), &dcs), 0) << port.LastFailure();
  ExpectLine(Seen(), c);
}

// A pseudo-terminal keeps 8 data bits and no parity whatever it is told, so
// those two are checked on the settings before they are applied.
TEST_P(LineSettingsTest, DataBitsAndParity) {
  const LineCase& c = GetParam();
  termios t = Seen();
  t.c_cflag |= PARENB | PARODD | CS8;
  t.c_lflag |= ICANON | ECHO;
  ApplyLineSettings(t, c.dcs);
  EXPECT_EQ(t.c_cflag & CSIZE, c.size);
  EXPECT_EQ((t.c_cflag & PARENB) != 0, c.parity);
  if (c.parity) {
    EXPECT_EQ((t.c_cflag & PARODD) != 0, c.odd);
  }
  ExpectLine(t, c);
}

INSTANTIATE_TEST_SUITE_P(Settings, LineSettingsTest, ::testing::ValuesIn(kLineCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(SerialPortTest, EveryRateOfTheTableAndOnly19200Otherwise) {
  const std::pair<int, speed_t> cases[] = {
      {150, B150},       {300, B300},       {600, B600},       {1200, B1200},
      {2400, B2400},     {4800, B4800},     {9600, B9600},     {19200, B19200},
      {38400, B38400},   {57600, B57600},   {115200, B115200}, {230400, B230400},
      {460800, B460800}, {921600, B921600}, {14400, B19200},   {-1, B19200},
  };
  wxSerialPort port;
  ASSERT_GE(port.Open(device.c_str()), 0) << port.LastFailure();
  for (const auto& [rate, speed] : cases) {
    EXPECT_EQ(port.SetBaudRate(static_cast<wxBaud>(rate)), 0) << rate;
    const termios t = Seen();
    EXPECT_EQ(cfgetospeed(&t), speed) << rate;
    EXPECT_EQ(wxSerialPort::AdaptBaudrate(static_cast<wxBaud>(rate)), speed) << rate;
  }
}

TEST_F(SerialPortTest, SettingsStringIsStopsParityBitsRateDevice) {
  wxSerialPort port;
  ASSERT_GE(port.Open(device.c_str()), 0);
  ASSERT_EQ(port.SetBaudRate(wxBAUD_4800), 0);
  char text[128];
  const std::string expected = "1N8 4800 " + device;
  EXPECT_EQ(port.GetSettingsAsString(text, sizeof text), static_cast<int>(expected.size()));
  EXPECT_EQ(std::string(text), expected);
  port.Close();

  wxSerialPort_DCS dcs{static_cast<wxBaud>(777), wxPARITY_ODD, 7, 2, false};
  ASSERT_GE(port.Open(device.c_str(), &dcs), 0);
  port.GetSettingsAsString(text, sizeof text);
  EXPECT_EQ(std::string(text), "2O7 19200 " + device) << "the rate the line really runs at";
}

TEST_F(SerialPortTest, SettingsStringIsCutToTheBufferButCountsTheWhole) {
  wxSerialPort port;
  ASSERT_GE(port.Open(device.c_str()), 0);
  char text[6];
  const int whole = port.GetSettingsAsString(text, sizeof text);
  EXPECT_EQ(whole, static_cast<int>(("1N8 19200 " + device).size()));
  EXPECT_STREQ(text, "1N8 1");
}

TEST_F(SerialPortTest, ReadWithNothingWaitingReturnsAtOnce) {
  wxSerialPort port;
  ASSERT_GE(port.Open(device.c_str()), 0);
  char buf[64];
  errno = 0;
  EXPECT_EQ(port.Read(buf, sizeof buf), -1);
  EXPECT_EQ(errno, EAGAIN) << "the call would wait";
  Send("\nI17F");
  usleep(50 * 1000);
  ASSERT_EQ(port.Read(buf, sizeof buf), 5);
  EXPECT_EQ(std::string(buf, 5), "\nI17F");
}

TEST_F(SerialPortTest, WriteReachesTheOtherSideUnchanged) {
  wxSerialPort port;
  ASSERT_GE(port.Open(device.c_str()), 0);
  const std::string bytes = "H101\r\nG300\r\n\x01\xFF";
  ASSERT_EQ(port.Write(bytes.data(), static_cast<unsigned>(bytes.size())), static_cast<int>(bytes.size()));
  EXPECT_EQ(Received(), bytes) << "no output processing: CR LF stay as sent";
}

TEST_F(SerialPortTest, CloseRestoresTheSettingsFoundAtOpen) {
  termios before = Seen();
  before.c_lflag |= ICANON | ECHO;
  before.c_iflag |= ICRNL;
  cfsetispeed(&before, B2400);
  cfsetospeed(&before, B2400);
  ASSERT_EQ(tcsetattr(observer, TCSANOW, &before), 0);
  before = Seen();

  wxSerialPort port;
  ASSERT_GE(port.Open(device.c_str()), 0);
  ASSERT_FALSE(SameSettings(Seen(), before)) << "the port runs raw at 19200";
  EXPECT_EQ(port.Close(), 0);
  EXPECT_TRUE(SameSettings(Seen(), before));
  EXPECT_FALSE(port.IsOpen());
  EXPECT_EQ(port.Descriptor(), -1);
}

TEST_F(SerialPortTest, OpeningAnOpenPortFailsAndKeepsTheSavedSettings) {
  const termios before = Seen();
  wxSerialPort port;
  ASSERT_GE(port.Open(device.c_str()), 0);
  const int fd = port.Descriptor();
  EXPECT_LT(port.Open(device.c_str()), 0);
  EXPECT_EQ(port.LastFailure(), device + ": the port is already open");
  EXPECT_EQ(port.Descriptor(), fd);
  port.Close();
  EXPECT_TRUE(SameSettings(Seen(), before));
}

TEST_F(SerialPortTest, ClosedPortRefusesEverythingAndClosingAgainDoesNothing) {
  wxSerialPort port;
  char buf[8] = "abc";
  wxSerialLineState lines = wxSERIAL_LINESTATE_NULL;
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(port.Descriptor(), -1);
    EXPECT_EQ(port.Close(), 0);
    EXPECT_EQ(port.Read(buf, sizeof buf), -1);
    EXPECT_EQ(port.Write(buf, 3), -1);
    EXPECT_EQ(port.SetBaudRate(wxBAUD_9600), -1);
    EXPECT_EQ(port.GetLineState(&lines), -1);
    EXPECT_EQ(port.SetLineState(wxSERIAL_LINESTATE_DTR), -1);
    EXPECT_EQ(port.SendBreak(0), -1);
    EXPECT_EQ(port.Ioctl(CTB_SER_GETBRK, nullptr), -1);
    ASSERT_GE(port.Open(device.c_str()), 0);
    EXPECT_EQ(port.Close(), 0);
  }
  EXPECT_EQ(Received(100), "") << "nothing was written";
}

TEST_F(SerialPortTest, UnknownIoctlRequestFails) {
  wxSerialPort port;
  ASSERT_GE(port.Open(device.c_str()), 0);
  EXPECT_EQ(port.Ioctl(1, nullptr), -1);
  EXPECT_EQ(port.Ioctl(261, nullptr), -1);
  EXPECT_EQ(port.Ioctl(CTB_SER_GETEINFO, nullptr), -1);
}

TEST_F(SerialPortTest, LongDeviceNameIsKeptWhole) {
  char dir[] = "/tmp/sg-radio-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string link = std::string(dir) + "/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0";
  ASSERT_GT(link.size(), 62u);
  ASSERT_EQ(symlink(device.c_str(), link.c_str()), 0);
  wxSerialPort port;
  EXPECT_GE(port.Open(link.c_str()), 0) << port.LastFailure();
  char text[256];
  port.GetSettingsAsString(text, sizeof text);
  EXPECT_EQ(std::string(text), "1N8 19200 " + link);
  port.Close();
  unlink(link.c_str());
  rmdir(dir);
}

TEST_F(SerialPortTest, PortHeldByThisProgramElsewhereIsBusy) {
  wxSerialPort first;
  wxSerialPort second;
  ASSERT_GE(first.Open(device.c_str()), 0);
  EXPECT_LT(second.Open(device.c_str()), 0);
  EXPECT_EQ(second.LastFailure(), device + ": busy – the port is held by another program");
  EXPECT_FALSE(second.IsOpen());
  first.Close();
  EXPECT_GE(second.Open(device.c_str()), 0) << "free again once closed";
}

TEST_F(SerialPortTest, PortHeldByAnotherProcessIsRefusedWithAClearMessage) {
  int ready[2];
  int release[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(release), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const int fd = open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    const char status = (fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0) ? 'y' : 'n';
    char go = 0;
    if (write(ready[1], &status, 1) != 1 || read(release[0], &go, 1) != 1) _exit(2);
    _exit(0);
  }
  char status = 0;
  ASSERT_EQ(read(ready[0], &status, 1), 1);
  ASSERT_EQ(status, 'y');
  wxSerialPort port;
  EXPECT_LT(port.Open(device.c_str()), 0);
  EXPECT_EQ(port.LastFailure(), device + ": busy – the port is held by another program");
  EXPECT_EQ(write(release[1], "x", 1), 1);
  int exitStatus = 0;
  waitpid(child, &exitStatus, 0);
  EXPECT_GE(port.Open(device.c_str()), 0) << "free once the other program has gone";
  for (int fd : {ready[0], ready[1], release[0], release[1]}) close(fd);
}

// Paths that are not a serial port we may use: refused, with the device
// and the reason in the sentence for the user.
struct RefusedCase {
  const char* name;
  std::string path;
  const char* reason;
  const char* shownAs = nullptr;  // the device as the sentence names it
  bool makeFile = false;          // the test writes `path` and removes it again
};

std::ostream& operator<<(std::ostream& os, const RefusedCase& c) { return os << c.name; }

class RefusedTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedTest, OpenFailsWithTheReason) {
  const RefusedCase& c = GetParam();
  if (c.makeFile) std::ofstream(c.path) << "not a terminal\n";
  wxSerialPort port;
  EXPECT_LT(port.Open(c.path.c_str()), 0);
  EXPECT_FALSE(port.IsOpen());
  EXPECT_EQ(port.LastFailure(), (c.shownAs ? c.shownAs : c.path) + ": " + c.reason);
  char buf[4];
  EXPECT_EQ(port.Read(buf, sizeof buf), -1) << "still closed";
  if (c.makeFile) unlink(c.path.c_str());
}

INSTANTIATE_TEST_SUITE_P(
    Paths, RefusedTest,
    ::testing::Values(RefusedCase{"DevNull", "/dev/null", "not a serial port"},
                      RefusedCase{"PlainFile", "/tmp/sg-radio-plain-file.txt", "not a serial port", nullptr, true},
                      RefusedCase{"Directory", "/tmp", "not a serial port"},
                      RefusedCase{"Missing", "/dev/sg-no-such-port",
                                  "no such device – is the receiver (or its USB adapter) connected?"},
                      RefusedCase{"Empty", "", "no such device – is the receiver (or its USB adapter) connected?",
                                  "(no device named)"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(SerialFailure, EachReasonInWords) {
  const std::pair<int, const char*> cases[] = {
      {ENOENT, "/dev/ttyUSB0: no such device – is the receiver (or its USB adapter) connected?"},
      {ENXIO, "/dev/ttyUSB0: no such device – is the receiver (or its USB adapter) connected?"},
      {EACCES, "/dev/ttyUSB0: permission denied – the user must be in the group dialout"},
      {EPERM, "/dev/ttyUSB0: permission denied – the user must be in the group dialout"},
      {EBUSY, "/dev/ttyUSB0: busy – the port is held by another program"},
      {ENOTTY, "/dev/ttyUSB0: not a serial port"},
      {EIO, "/dev/ttyUSB0: Input/output error"},
  };
  for (const auto& [error, text] : cases) EXPECT_EQ(DescribeSerialFailure("/dev/ttyUSB0", error), text);
}
}  // namespace
