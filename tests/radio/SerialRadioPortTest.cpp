// The controller's line over a real serial device (a pseudo-terminal here),
// and the pauses it really sleeps.
#include <chrono>

#include "PtyFixture.h"
#include "FakeRadio.h"
#include "radio/SerialRadioPort.h"
#include "radio/SleepWait.h"

namespace {
using SerialRadioPortTest = PtyFixture;

TEST_F(SerialRadioPortTest, OpensAt19200AndChangesSpeed) {
  SerialRadioPort port;
  std::string why;
  ASSERT_GE(port.Open(device, why), 0) << why;
  EXPECT_TRUE(port.IsOpen());
  termios t = Seen();
  EXPECT_EQ(cfgetospeed(&t), B19200);
  EXPECT_EQ(t.c_cflag & CSIZE, tcflag_t(CS8));
  EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
  EXPECT_EQ(port.SetBaudRate(4800), 0);
  t = Seen();
  EXPECT_EQ(cfgetospeed(&t), B4800);
}

TEST_F(SerialRadioPortTest, WritesEveryByteAndReadsWhatArrived) {
  SerialRadioPort port;
  std::string why;
  ASSERT_GE(port.Open(device, why), 0) << why;
  const std::string command(3000, 'K');
  EXPECT_EQ(port.Write(command), 3000);
  EXPECT_EQ(Received(), command);
  char buf[16];
  EXPECT_EQ(port.Read(buf, sizeof buf), -1);
  Send("ok");
  usleep(50 * 1000);
  EXPECT_EQ(port.Read(buf, sizeof buf), 2);
}

TEST_F(SerialRadioPortTest, RefusedDeviceGivesTheReason) {
  SerialRadioPort port;
  std::string why;
  EXPECT_LT(port.Open("/dev/null", why), 0);
  EXPECT_EQ(why, "/dev/null: not a serial port");
  EXPECT_FALSE(port.IsOpen());
  EXPECT_EQ(port.Write("x"), -1);
  EXPECT_EQ(port.SetBaudRate(9600), -1);
}

TEST_F(SerialRadioPortTest, CloseRestoresTheLine) {
  const termios before = Seen();
  SerialRadioPort port;
  std::string why;
  ASSERT_GE(port.Open(device, why), 0) << why;
  port.SetBaudRate(1200);
  port.Close();
  EXPECT_FALSE(port.IsOpen());
  EXPECT_TRUE(SameSettings(Seen(), before));
  port.Close();
}

TEST(SleepWait, ScaledPausesAreSleptAtLeastTheirLength) {
  SleepWait wait(3);
  const auto start = std::chrono::steady_clock::now();
  wait.Wait(40);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(120));
}

TEST(SleepWait, ScaleComesFromTheEnvironment) {
  const std::pair<const char*, double> cases[] = {
      {"0.25", 0.25}, {"2", 2.0}, {"0", 1.0}, {"-1", 1.0}, {"fast", 1.0}, {"", 1.0}, {"1e-3", 0.001},
  };
  for (const auto& [text, scale] : cases) {
    setenv("STORMGLASS_TIME_SCALE", text, 1);
    EXPECT_DOUBLE_EQ(SleepWait().Scale(), scale) << text;
  }
  unsetenv("STORMGLASS_TIME_SCALE");
  EXPECT_DOUBLE_EQ(SleepWait().Scale(), 1.0);
  EXPECT_DOUBLE_EQ(SleepWait(-3).Scale(), 1.0);
}
}  // namespace

namespace {
// The controller on a real line: the other side receives exactly the bytes
// of the log tables, and a line whose other side has gone is said once.
class ControllerOnAPtyTest : public PtyFixture {
 protected:
  MemorySettings profile;
  SerialRadioPort port;
  SleepWait wait{0.01};
  RecordingNotifier messages;
  RecordingNotifier status;
};

TEST_F(ControllerOnAPtyTest, Pcr1000TunesAndSurvivesTheOtherSideGoing) {
  profile.Write(keys::RadioType, "IC-PCR1000");
  profile.Write(keys::RadioComport, device);
  CRadio radio(profile, RadioLinks{port, wait, messages, status, {}});
  ASSERT_EQ(radio.OpenRadio(), 0) << (messages.texts.empty() ? "" : messages.texts[0]);
  const std::string opening = Received();
  EXPECT_EQ(opening.rfind("H101\r\nG300\r\nH1?\r\nH101\r\nG4?\r\n", 0), 0u);
  EXPECT_EQ(opening.substr(opening.size() - 21), "J4078\r\nJ4700\r\nJ40C8\r\n");
  const termios line = Seen();
  EXPECT_EQ(cfgetospeed(&line), B9600);
  radio.SetBFO(-2000);
  radio.SetFreq(8456000);
  EXPECT_EQ(Received(), "K00008454000010000\r\n");

  close(master);
  master = -1;
  radio.SetFreq(8457000);
  radio.SetVol(4);
  EXPECT_EQ(status.texts, Log{"Radio: cannot write to " + device + ": Input/output error"});
  EXPECT_TRUE(messages.texts.empty());
  EXPECT_EQ(radio.Read(), 1) << "a read on a vanished line is just nothing read";
}
}  // namespace
