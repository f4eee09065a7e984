// The controller's edge cases: frequencies no command can carry, volume
// limits, port names, ports that cannot be opened, a line that fails, the
// signal poll and its reply.
#include <gtest/gtest.h>

#include <climits>

#include "FakeRadio.h"

namespace {
std::string W(std::string_view bytes) { return "write " + Escape(bytes); }

class EdgeTest : public RadioFixture, public ::testing::Test {};

TEST_F(EdgeTest, IcomTunes16976KilohertzWithNoOffsetAsMegahertzInBothSentences) {
  CRadio& radio = Make("ICOM M710");
  ASSERT_EQ(radio.OpenRadio(), 0);
  radio.SetBFO(0);
  Take();
  radio.SetFreq(16976000);
  EXPECT_EQ(Take(), (Log{W("$PICOA,90,01,RXF,16.976000*31\r\n$\r\n$\r\n"), "wait 10",
                         W("$PICOA,90,01,MODE,J3E*63\r\n$\r\n$\r\n"), "wait 10",
                         W("$PICOA,90,01,TXF,16.976000*37\r\n$\r\n$\r\n"), "wait 10"}));
}

TEST_F(EdgeTest, OffsetIsAddedInWholeHertz) {
  CRadio& radio = Make("IC-PCR1000");
  ASSERT_EQ(radio.OpenRadio(), 0);
  EXPECT_EQ(radio.SetBFO(1500), 1);
  Take();
  radio.SetFreq(16976000);
  EXPECT_EQ(Take(), (Log{"baud 9600", W("K00016977500010000\r\n")}));
  EXPECT_EQ(radio.Frequency.load(), 16976000);
}

struct VolumeCase {
  int step;
  const char* digits;
};

class PcrVolumeTest : public RadioFixture, public ::testing::TestWithParam<VolumeCase> {};

TEST_P(PcrVolumeTest, LevelIsTenTimesTheStepWithinOneByte) {
  CRadio& radio = Make("IC-PCR1000");
  ASSERT_EQ(radio.OpenRadio(), 0);
  Take();
  EXPECT_EQ(radio.SetVol(GetParam().step), 0);
  EXPECT_EQ(Take(), Log{W(std::string("J40") + GetParam().digits + "\r\n")});
  EXPECT_EQ(radio.Volume.load(), GetParam().step);
}

INSTANTIATE_TEST_SUITE_P(Steps, PcrVolumeTest,
                         ::testing::Values(VolumeCase{INT_MIN, "00"}, VolumeCase{-3, "00"},
                                           VolumeCase{0, "00"}, VolumeCase{1, "0A"},
                                           VolumeCase{12, "78"}, VolumeCase{25, "FA"},
                                           VolumeCase{26, "FF"}, VolumeCase{30, "FF"},
                                           VolumeCase{INT_MAX, "FF"}));

// The tuned value (frequency + offset) must be a positive frequency that
// fits the command; otherwise nothing goes out and the call fails.
struct UntunableCase {
  const char* type;
  long long freq;
  int offset;
};

class UntunableTest : public RadioFixture, public ::testing::TestWithParam<UntunableCase> {};

TEST_P(UntunableTest, NothingIsSent) {
  const UntunableCase& c = GetParam();
  CRadio& radio = Make(c.type);
  radio.OpenRadio();
  radio.SetBFO(c.offset);
  Take();
  EXPECT_EQ(radio.SetFreq(c.freq), -1);
  EXPECT_TRUE(Take().empty());
  ASSERT_EQ(status.texts.size(), 1u);
  EXPECT_NE(status.texts[0].find("not a frequency the radio can tune"), std::string::npos);
  EXPECT_TRUE(messages.texts.empty());
}

INSTANTIATE_TEST_SUITE_P(Values, UntunableTest,
                         ::testing::Values(UntunableCase{"IC-PCR1000", 0, -2000},
                                           UntunableCase{"IC-PCR1000", 0, 0},
                                           UntunableCase{"IC-PCR1000", 1500, -2000},
                                           UntunableCase{"IC-PCR1000", 10'000'000'000LL, 0},
                                           UntunableCase{"IC-PCR1000", 9'999'999'000LL, 1000},
                                           UntunableCase{"IC-PCR1000", LLONG_MAX, 1},
                                           UntunableCase{"IC-PCR1000", LLONG_MIN, -1},
                                           UntunableCase{"ICOM M802", 0, -2000},
                                           UntunableCase{"TS-450S", 0, -2000},
                                           UntunableCase{"TS-450S", 12'000'000'000LL, 0},
                                           UntunableCase{"LOWE HF150", 2000, -2000},
                                           UntunableCase{"HAMLIB", 0, -2000}));

TEST_F(EdgeTest, LargestTenDigitFrequencyIsSent) {
  CRadio& radio = Make("TS-450S");
  radio.SetBFO(1);
  EXPECT_EQ(radio.SetFreq(9'999'999'998LL), 1);
  EXPECT_EQ(Take(), (Log{"open /dev/ttyS0", "baud 4800", W("FR0;"), "wait 100", W("MD2;"),
                         "wait 100", W("FA09999999999;"), "wait 100"}));
}

struct PortNameCase {
  const char* setting;
  const char* existing;
  const char* device;
  bool complains;
};

class PortNameTest : public RadioFixture, public ::testing::TestWithParam<PortNameCase> {};

TEST_P(PortNameTest, SettingNamesTheDevice) {
  const PortNameCase& c = GetParam();
  existingDevice = c.existing;
  CRadio& radio = Make("LOWE HF150", c.setting);
  EXPECT_EQ(radio.OpenRadio(), 0);
  EXPECT_EQ(Take(), Log{std::string("open ") + c.device});
  EXPECT_EQ(radio.pid, c.device);
  EXPECT_EQ(radio.comport, c.device);
  const Log complaint{"Only COM1- COM4 allowed in UNIX"};
  EXPECT_EQ(messages.texts, c.complains ? complaint : Log{});
}

INSTANTIATE_TEST_SUITE_P(
    Settings, PortNameTest,
    ::testing::Values(PortNameCase{"COM1", "/dev/cua0", "/dev/cua0", false},
                      PortNameCase{"COM1", "", "/dev/ttyS0", false},
                      PortNameCase{"COM2", "/dev/cua0", "/dev/ttyS1", false},
                      PortNameCase{"COM4", "/dev/cua3", "/dev/cua3", false},
                      PortNameCase{"COM4", "", "/dev/ttyS3", false},
                      PortNameCase{"COM5", "", "COM5", true},
                      PortNameCase{"COM17", "", "COM17", true},
                      PortNameCase{"ttyUSB0", "", "ttyUSB0", true},
                      PortNameCase{"/dev/ttyUSB0", "", "/dev/ttyUSB0", false},
                      // A USB adapter's by-id name: 62 characters.
                      PortNameCase{"/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0", "",
                                   "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0",
                                   false}));

TEST_F(EdgeTest, NoComplaintAboutThePortOfAReceiverWithoutOne) {
  for (const char* type : {"NONE", "IC-PCR1500", "HAMLIB"}) {
    CRadio& radio = Make(type, "COM9");
    radio.OpenRadio();
    EXPECT_TRUE(messages.texts.empty()) << type;
  }
  for (const std::string& line : Take()) EXPECT_NE(line.rfind("open", 0), 0u) << line;
}

// A port that cannot be opened: the box keeps the receiver's own text and
// gives the reason beside it; the ICOM sets report in the status bar only.
struct OpenFailureCase {
  const char* name;
  const char* type;
  int (*action)(CRadio&);
  int result;
  const char* box;  // nullptr: no box
  const char* statusText;
};

std::ostream& operator<<(std::ostream& os, const OpenFailureCase& c) { return os << c.name; }

const std::string kWhy = "/dev/ttyS0: busy – the port is held by another program";

class OpenFailureTest : public RadioFixture, public ::testing::TestWithParam<OpenFailureCase> {};

TEST_P(OpenFailureTest, ReasonBesideTheText) {
  const OpenFailureCase& c = GetParam();
  CRadio& radio = Make(c.type);
  port.failOpen = true;
  port.failWhy = kWhy;
  EXPECT_EQ(c.action(radio), c.result);
  EXPECT_EQ(Take(), Log{"open /dev/ttyS0"}) << "nothing is sent";
  EXPECT_EQ(messages.texts, c.box ? Log{c.box + ("\n" + kWhy)} : Log{});
  EXPECT_EQ(status.texts, c.statusText ? Log{c.statusText + kWhy} : Log{});
  EXPECT_FALSE(radio.fConnected);
  EXPECT_FALSE(radio.powerOn.load());
}

const OpenFailureCase kOpenFailures[] = {
    {"Pcr1000Open", "IC-PCR1000", [](CRadio& r) { return r.OpenRadio(); }, -1,
     "Radio Com port already in use !", nullptr},
    {"IcomOpen", "ICOM M802", [](CRadio& r) { return r.OpenRadio(); }, -1, nullptr, "Radio: "},
    {"LoweOpen", "LOWE HF150", [](CRadio& r) { return r.OpenRadio(); }, -1, " BUSY", nullptr},
    {"Pcr1000Tune", "IC-PCR1000", [](CRadio& r) { return r.SetFreq(8456000); }, 0,
     "/dev/ttyS0 BUSY", nullptr},
    {"Pcr1000Volume", "IC-PCR1000", [](CRadio& r) { return r.SetVol(10); }, 0, " BUSY", nullptr},
    {"Pcr1000Attenuator", "IC-PCR1000", [](CRadio& r) { return r.SetAtten(true); }, 0, " BUSY",
     nullptr},
    {"Ts450Tune", "TS-450S", [](CRadio& r) { return r.SetFreq(8456000); }, 0, " BUSY", nullptr},
};

INSTANTIATE_TEST_SUITE_P(Paths, OpenFailureTest, ::testing::ValuesIn(kOpenFailures),
                         [](const auto& p) { return std::string(p.param.name); });

// Every IC-PCR1000 path that opens the port speaks at 9600 bit/s at once.
struct PcrOpeningCase {
  const char* name;
  void (*action)(CRadio&);
  Log expected;
};

std::ostream& operator<<(std::ostream& os, const PcrOpeningCase& c) { return os << c.name; }

class PcrOpeningTest : public RadioFixture, public ::testing::TestWithParam<PcrOpeningCase> {};

TEST_P(PcrOpeningTest, SwitchesTo9600RightAfterOpening) {
  CRadio& radio = Make("IC-PCR1000");
  GetParam().action(radio);
  EXPECT_EQ(Take(), GetParam().expected);
  EXPECT_TRUE(radio.fConnected);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, PcrOpeningTest,
    ::testing::Values(
        PcrOpeningCase{"Volume", [](CRadio& r) { r.SetVol(12); },
                       {"open /dev/ttyS0", "baud 9600", W("J4078\r\n")}},
        PcrOpeningCase{"Attenuator", [](CRadio& r) { r.SetAtten(false); },
                       {"open /dev/ttyS0", "baud 9600", W("J4700\r\n")}},
        PcrOpeningCase{"Tune", [](CRadio& r) { r.SetFreq(8456000); },
                       {"open /dev/ttyS0", "baud 9600", W("K00008456000010000\r\n")}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(EdgeTest, PortAlreadyOpenIsNotOpenedAgain) {
  CRadio& radio = Make("LOWE HF150");
  ASSERT_EQ(radio.OpenRadio(), 0);
  ASSERT_EQ(radio.OpenRadio(), 0);
  EXPECT_EQ(Take(), Log{"open /dev/ttyS0"});
}

TEST_F(EdgeTest, Pcr1000WithThePortAlreadyOpenGoesOnAsAfterOpening) {
  CRadio& radio = Make("IC-PCR1000");
  std::string why;
  ASSERT_GE(port.Open("/dev/ttyS0", why), 0);
  Take();
  ASSERT_EQ(radio.OpenRadio(), 0);
  const Log sent = Take();
  ASSERT_GE(sent.size(), 2u);
  EXPECT_EQ(sent[0], "baud 9600");
  EXPECT_EQ(sent[1], W("H101\r\nG300\r\nH1?\r\n"));
}

TEST_F(EdgeTest, FailingLineIsReportedOncePerStreakInTheStatusBar) {
  CRadio& radio = Make("IC-PCR1000");
  ASSERT_EQ(radio.OpenRadio(), 0);
  port.failWrites = true;
  radio.SetFreq(8456000);
  radio.SetVol(3);
  radio.GetSig();
  const Log once{"Radio: cannot write to /dev/ttyS0: Input/output error"};
  EXPECT_EQ(status.texts, once);
  port.failWrites = false;
  radio.SetFreq(8456000);
  EXPECT_EQ(status.texts, once);
  port.failWrites = true;
  radio.SetFreq(8456000);
  EXPECT_EQ(status.texts, Log(2, once[0]));
  EXPECT_TRUE(messages.texts.empty()) << "never a box";
}

TEST_F(EdgeTest, IcomWhosePortFailedToOpenSaysSoOnceWhenTuned) {
  CRadio& radio = Make("ICOM M710");
  port.failOpen = true;
  ASSERT_EQ(radio.OpenRadio(), -1);
  status.texts.clear();
  radio.SetFreq(8456000);
  radio.SetFreq(8457000);
  EXPECT_EQ(status.texts, Log{"Radio: cannot write to /dev/ttyS0: the port is not open"});
  EXPECT_TRUE(messages.texts.empty());
}

TEST_F(EdgeTest, Pcr1000PollsWithALineEndAndKeepsTheReply) {
  CRadio& radio = Make("IC-PCR1000");
  ASSERT_EQ(radio.OpenRadio(), 0);
  Take();
  EXPECT_EQ(radio.GetSig(), 0);
  EXPECT_EQ(Take(), Log{W("I1?\r\n")});
  port.replies.push_back("\nI17F\r\n");
  EXPECT_EQ(radio.Read(), 1);
  EXPECT_EQ(radio.SigStr, "\nI17F\r\n");
  EXPECT_EQ(radio.Read(), 1) << "nothing waiting";
  EXPECT_EQ(radio.LastReply(), "\nI17F\r\n") << "the last reply stays";
}

TEST_F(EdgeTest, ReadAnswersZeroOnlyForAnUnconnectedPcr1000) {
  EXPECT_EQ(Make("IC-PCR1000").Read(), 1) << "the type is only known after a request";
  CRadio& pcr = Make("IC-PCR1000");
  pcr.SetMode(0);
  EXPECT_EQ(pcr.Read(), 0);
  CRadio& icom = Make("ICOM M710");
  icom.SetMode(0);
  EXPECT_EQ(icom.Read(), 1);
  EXPECT_TRUE(Take().empty());
}

TEST_F(EdgeTest, RequestsThatSendNothing) {
  for (const char* type : {"ICOM M710", "IC-PCR1000", "TS-450S", "LOWE HF150", "NONE"}) {
    CRadio& radio = Make(type);
    EXPECT_EQ(radio.SetMode(3), 0) << type;
    EXPECT_EQ(radio.SetMute(true), 1) << type;
    EXPECT_EQ(radio.SetBFO(-700), 1) << type;
    EXPECT_EQ(radio.bfoOffset.load(), -700) << type;
    EXPECT_EQ(radio.ridID, type);
  }
  EXPECT_TRUE(Take().empty());
}

TEST_F(EdgeTest, DestroyingTheControllerClosesThePort) {
  Make("LOWE HF150").OpenRadio();
  Take();
  controller.reset();
  EXPECT_EQ(Take(), Log{"close"});
}

struct HexCase {
  const char* text;
  unsigned value;
};

class AxtoiTest : public ::testing::TestWithParam<HexCase> {};

TEST_P(AxtoiTest, ReadsHexadecimalTextWithOtherCharactersAsZero) {
  EXPECT_EQ(CRadio::axtoi(GetParam().text), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Texts, AxtoiTest,
                         ::testing::Values(HexCase{"7F", 0x7F}, HexCase{"ff", 0xFF},
                                           HexCase{"00", 0}, HexCase{"ZZ", 0},
                                           HexCase{"1Z", 0x10}, HexCase{"Z1", 0x01},
                                           HexCase{"", 0}, HexCase{"aB3", 0xAB3}));

TEST(Axtoi, NullTextIsZero) { EXPECT_EQ(CRadio::axtoi(nullptr), 0u); }
}  // namespace
