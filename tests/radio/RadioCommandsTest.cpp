// The command pieces that need no line: families, identifiers, checksums,
// frequency texts from whole hertz, strength scale and port names.
#include <gtest/gtest.h>

#include "radio/RadioCommands.h"

namespace {
TEST(RadioFamily, TypeNamesTheCommandSet) {
  const std::pair<const char*, RadioFamily> cases[] = {
      {"ICOM M802", RadioFamily::Icom},        {"ICOM M710 RT", RadioFamily::Icom},
      {"MY ICOM", RadioFamily::Icom},          {"IC-PCR1000", RadioFamily::Pcr1000},
      {"IC-PCR1500", RadioFamily::None},       {"TS-450S", RadioFamily::Kenwood},
      {"LOWE HF150", RadioFamily::Lowe},       {"HAMLIB", RadioFamily::Hamlib},
      {"NONE", RadioFamily::None},             {"", RadioFamily::None},
      {"ic-pcr1000", RadioFamily::None},       {"IC-PCR1000 ", RadioFamily::None},
  };
  for (const auto& [type, family] : cases) EXPECT_EQ(FamilyOf(type), family) << type;
}

TEST(IcomSentence, ChecksumIsTheExclusiveOrAfterTheDollar) {
  EXPECT_EQ(NmeaChecksum("PICOA,90,01,REMOTE,ON"), "59");
  EXPECT_EQ(NmeaChecksum("PICOA,90,01,RXF,9.960000"), "08");
  EXPECT_EQ(NmeaChecksum(""), "00");
  EXPECT_EQ(NmeaChecksum("\xFF"), "FF");
}

TEST(IcomSentence, WholeSentenceInUpperCase) {
  EXPECT_EQ(IcomSentence("01", "remote", "on"), "$PICOA,90,01,REMOTE,ON*59\r\n");
  EXPECT_EQ(IcomSentence("01", "RXF", "9.960000"), "$PICOA,90,01,RXF,9.960000*08\r\n");
  EXPECT_EQ(IcomSentence("08", "MODE", "J3E", "\r\n$\r\n$\r\n"),
            "$PICOA,90,08,MODE,J3E*6A\r\n$\r\n$\r\n");
}

TEST(FrequencyText, TextsComeFromWholeHertz) {
  struct Case {
    long long hertz;
    const char* mhz;
    const char* khz;
    const char* digits;
  };
  const Case cases[] = {
      {16974000, "16.974000", "16974.000", "0016974000"},
      {16976000, "16.976000", "16976.000", "0016976000"},
      {8454000, "8.454000", "8454.000", "0008454000"},
      {128400, "0.128400", "128.400", "0000128400"},
      {8456100, "8.456100", "8456.100", "0008456100"},
      {1, "0.000001", "0.001", "0000000001"},
      {999999, "0.999999", "999.999", "0000999999"},
      {9'999'999'999LL, "9999.999999", "9999999.999", "9999999999"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MegahertzText(c.hertz), c.mhz) << c.hertz;
    EXPECT_EQ(KilohertzText(c.hertz), c.khz) << c.hertz;
    EXPECT_EQ(TenDigits(c.hertz), c.digits) << c.hertz;
  }
}

TEST(FrequencyText, TunableIsPositiveAndTenDigits) {
  EXPECT_FALSE(Tunable(-1));
  EXPECT_FALSE(Tunable(0));
  EXPECT_TRUE(Tunable(1));
  EXPECT_TRUE(Tunable(kMaxTunedHertz));
  EXPECT_FALSE(Tunable(kMaxTunedHertz + 1));
}

TEST(StrengthScale, DecibelsOverS9MapOntoOneByte) {
  const std::pair<int, unsigned> cases[] = {
      {-200, 0}, {-54, 0}, {-53, 2}, {0, 121}, {3, 128}, {59, 253}, {60, 255}, {200, 255},
  };
  for (const auto& [db, level] : cases) EXPECT_EQ(StrengthLevel(db), level) << db;
  EXPECT_EQ(StrengthReply(60), "\nI1FF");
  EXPECT_EQ(StrengthReply(-54), "\nI100");
}

TEST(PortName, ComNamesMapToTheSerialPorts) {
  const DeviceCheck none = [](const std::string&) { return false; };
  const DeviceCheck callouts = [](const std::string& p) { return p.rfind("/dev/cua", 0) == 0; };
  EXPECT_EQ(RadioDevice("COM1", none), "/dev/ttyS0");
  EXPECT_EQ(RadioDevice("COM3", none), "/dev/ttyS2");
  EXPECT_EQ(RadioDevice("COM1", callouts), "/dev/cua0");
  EXPECT_EQ(RadioDevice("COM4", callouts), "/dev/cua3");
  EXPECT_EQ(RadioDevice("COM1", DeviceCheck{}), "/dev/ttyS0");
  EXPECT_EQ(RadioDevice("COM5", callouts), "COM5");
  EXPECT_EQ(RadioDevice("COM0", callouts), "COM0");
  EXPECT_EQ(RadioDevice("com1", callouts), "com1");
  EXPECT_EQ(RadioDevice("/dev/ttyUSB0", callouts), "/dev/ttyUSB0");
}

TEST(PortName, UnusualSettings) {
  const std::pair<const char*, bool> cases[] = {
      {"COM1", false}, {"COM4", false}, {"/dev/ttyACM0", false}, {"COM5", true},
      {"COM", true},   {"", true},      {"ttyS0", true},         {"COM12", true},
  };
  for (const auto& [setting, unusual] : cases) EXPECT_EQ(UnusualComport(setting), unusual) << setting;
}

TEST(PortName, DeviceExistsLooksAtTheFileSystem) {
  EXPECT_TRUE(DeviceExists("/dev/null"));
  EXPECT_FALSE(DeviceExists("/dev/no-such-device-here"));
}
}  // namespace
