// Each receiver family's whole conversation for open, tune, volume,
// attenuator and close: writes, waits and speed changes in order.
#include <gtest/gtest.h>

#include <functional>

#include "FakeRadio.h"

namespace {
std::string W(std::string_view bytes) { return "write " + Escape(bytes); }

const std::string kIcom01Init =
    "$PICOA,90,01,REMOTE,ON*59\r\n$PICOA,90,01,AGC,ON*18\r\n$PICOA,90,01,DIM,OFF*53\r\n"
    "$PICOA,90,01,RXF,9.960000*08\r\n$PICOA,90,01,TXF,9.960000*0E\r\n"
    "$PICOA,90,01,MODE,USB*1B\r\n$PICOA,90,01,NB,OFF*1F\r\n$PICOA,90,01,SQLC,OFF*1E\r\n";
const std::string kIcom08Init =
    "$PICOA,90,08,REMOTE,ON*50\r\n$PICOA,90,08,AGC,ON*11\r\n$PICOA,90,08,DIM,OFF*5A\r\n"
    "$PICOA,90,08,RXF,9.960000*01\r\n$PICOA,90,08,TXF,9.960000*07\r\n"
    "$PICOA,90,08,MODE,USB*12\r\n$PICOA,90,08,NB,OFF*16\r\n$PICOA,90,08,SQLC,OFF*17\r\n";
const std::string kPcrInit =
    "H101\r\nG4?\r\nG300\r\nH1?\r\nG300\r\nGE?\r\nGD?\r\nK00015000000020000J4150J5100J5000"
    "J4380J4500J4600J4700J4A80LD82000ME00001C8640100005000J8001J8100J8200J8300J4058"
    "LE20050LE20040H1?\r\n";

// `lines` written `times` times over.
Log Times(std::size_t times, const Log& lines) {
  Log out;
  for (std::size_t i = 0; i < times; ++i) out.insert(out.end(), lines.begin(), lines.end());
  return out;
}
Log Join(std::initializer_list<Log> parts) {
  Log out;
  for (const Log& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// 8456000 Hz with the start-up offset of -2000 Hz: 8454.000 kHz.
Log LoweTuning() {
  const std::string mode = W("MOD USB\r");
  const std::string frq = W("FRQ8454.000 \r");
  return Join({{"baud 1200", "wait 590", mode, "wait 90", mode, "wait 10"},
               Times(8, {mode, "wait 10"}),
               {"wait 90", frq, "wait 30"},
               Times(13, {frq, "wait 10"}),
               {"wait 90", frq, "wait 100"}});
}

enum class Step { Open, Tune, Volume, Attenuator, Close };

struct FamilyCase {
  const char* name;
  const char* type;
  Step step;
  int result;
  Log expected;
};

std::ostream& operator<<(std::ostream& os, const FamilyCase& c) { return os << c.name; }

int RunStep(CRadio& radio, Step step) {
  switch (step) {
    case Step::Tune: return radio.SetFreq(8456000);
    case Step::Volume: return radio.SetVol(30);
    case Step::Attenuator: return radio.SetAtten(true);
    case Step::Close: return radio.CloseRadio();
    default: return radio.OpenRadio();
  }
}

const FamilyCase kFamilyCases[] = {
    {"IcomM710Open", "ICOM M710", Step::Open, 0,
     {"open /dev/ttyS0", "baud 4800", W(kIcom01Init), "wait 100"}},
    {"IcomM802Open", "ICOM M802", Step::Open, 0,
     {"open /dev/ttyS0", "baud 4800", W(kIcom08Init), "wait 100"}},
    {"IcomM710Tune", "ICOM M710", Step::Tune, 0,
     {W("$PICOA,90,01,RXF,8.454000*03\r\n$\r\n$\r\n"), "wait 10",
      W("$PICOA,90,01,MODE,J3E*63\r\n$\r\n$\r\n"), "wait 10",
      W("$PICOA,90,01,TXF,8.454000*05\r\n$\r\n$\r\n"), "wait 10"}},
    {"IcomM802Tune", "ICOM M802", Step::Tune, 0,
     {W("$PICOA,90,08,RXF,8.454000*0A\r\n$\r\n$\r\n"), "wait 10",
      W("$PICOA,90,08,MODE,J3E*6A\r\n$\r\n$\r\n"), "wait 10",
      W("$PICOA,90,08,TXF,8.454000*0C\r\n$\r\n$\r\n"), "wait 10"}},
    {"IcomVolume", "ICOM M710", Step::Volume, 0, {}},
    {"IcomAttenuator", "ICOM M710", Step::Attenuator, 0, {}},
    {"IcomM710Close", "ICOM M710", Step::Close, 0, {W("$PICOA,90,01,REMOTE,OFF*17\r\n"), "wait 300"}},
    {"IcomM802Close", "ICOM M802", Step::Close, 0, {W("$PICOA,90,08,REMOTE,OFF*1E\r\n"), "wait 300"}},

    {"Pcr1000Open", "IC-PCR1000", Step::Open, 0,
     {"open /dev/ttyS0", "baud 9600", W("H101\r\nG300\r\nH1?\r\n"), "wait 100", W(kPcrInit),
      "wait 100", W("J4078\r\n"), W("J4700\r\n"), W("J40C8\r\n")}},
    {"Pcr1000Tune", "IC-PCR1000", Step::Tune, 0, {"baud 9600", W("K00008454000010000\r\n")}},
    {"Pcr1000Volume", "IC-PCR1000", Step::Volume, 0, {W("J40FF\r\n")}},
    {"Pcr1000Attenuator", "IC-PCR1000", Step::Attenuator, 0, {W("J4701\r\n")}},
    {"Pcr1000Close", "IC-PCR1000", Step::Close, 0, {W("H100\r\n"), "wait 100", W("H100\r\n")}},

    {"Ts450Open", "TS-450S", Step::Open, 0, {}},
    {"Ts450Tune", "TS-450S", Step::Tune, 1,
     {"open /dev/ttyS0", "baud 4800", W("FR0;"), "wait 100", W("MD2;"), "wait 100",
      W("FA00008454000;"), "wait 100"}},
    {"Ts450Volume", "TS-450S", Step::Volume, 0, {}},
    {"Ts450Attenuator", "TS-450S", Step::Attenuator, 0, {}},
    {"Ts450Close", "TS-450S", Step::Close, 0, {}},

    {"LoweOpen", "LOWE HF150", Step::Open, 0, {"open /dev/ttyS0"}},
    {"LoweTune", "LOWE HF150", Step::Tune, 1, LoweTuning()},
    {"LoweVolume", "LOWE HF150", Step::Volume, 0, {}},
    {"LoweAttenuator", "LOWE HF150", Step::Attenuator, 0, {}},
    {"LoweClose", "LOWE HF150", Step::Close, 0, {}},

    {"NoneOpen", "NONE", Step::Open, 0, {}},
    {"NoneTune", "NONE", Step::Tune, 0, {}},
    {"NoneClose", "NONE", Step::Close, 0, {}},
    {"Pcr1500Open", "IC-PCR1500", Step::Open, 0, {}},
    {"Pcr1500Tune", "IC-PCR1500", Step::Tune, 0, {}},
    {"Pcr1500Volume", "IC-PCR1500", Step::Volume, 0, {}},
    {"Pcr1500Attenuator", "IC-PCR1500", Step::Attenuator, 0, {}},
    {"Pcr1500Close", "IC-PCR1500", Step::Close, 0, {}},
};

class FamilyLogTest : public RadioFixture, public ::testing::TestWithParam<FamilyCase> {};

// Every step but the open itself runs on a receiver opened as at start-up.
TEST_P(FamilyLogTest, WholeLog) {
  const FamilyCase& c = GetParam();
  CRadio& radio = Make(c.type);
  if (c.step != Step::Open) {
    ASSERT_EQ(radio.OpenRadio(), 0);
    Take();
  }
  EXPECT_EQ(RunStep(radio, c.step), c.result);
  EXPECT_EQ(Take(), c.expected);
  EXPECT_TRUE(messages.texts.empty());
  EXPECT_TRUE(status.texts.empty());
}

INSTANTIATE_TEST_SUITE_P(Families, FamilyLogTest, ::testing::ValuesIn(kFamilyCases),
                         [](const auto& p) { return std::string(p.param.name); });

// Which families follow the power command, and only for a receiver that
// start-up really opened.
struct PowerCase {
  const char* type;
  bool openFails;
  bool afterOpen;
  bool afterOff;
  bool afterOn;
};

class PowerTest : public RadioFixture, public ::testing::TestWithParam<PowerCase> {};

TEST_P(PowerTest, PowerOnFollowsTheCommand) {
  const PowerCase& c = GetParam();
  CRadio& radio = Make(c.type);
  port.failOpen = c.openFails;
  radio.OpenRadio();
  EXPECT_EQ(radio.powerOn.load(), c.afterOpen);
  Take();
  EXPECT_EQ(radio.SetPower(false), 1);
  EXPECT_EQ(radio.powerOn.load(), c.afterOff);
  EXPECT_EQ(radio.SetPower(true), 1);
  EXPECT_EQ(radio.powerOn.load(), c.afterOn);
  EXPECT_TRUE(Take().empty()) << "the power command sends nothing";
}

INSTANTIATE_TEST_SUITE_P(Families, PowerTest,
                         ::testing::Values(PowerCase{"IC-PCR1000", false, true, false, true},
                                           PowerCase{"IC-PCR1000", true, false, false, false},
                                           PowerCase{"LOWE HF150", false, false, false, true},
                                           PowerCase{"LOWE HF150", true, false, false, false},
                                           PowerCase{"ICOM M710", false, true, true, true},
                                           PowerCase{"TS-450S", false, false, false, false},
                                           PowerCase{"NONE", false, false, false, false}));

// The ICOM unit identifier, seen in the sentence that ends remote control.
struct IcomIdCase {
  const char* type;
  const char* closing;
};

class IcomIdTest : public RadioFixture, public ::testing::TestWithParam<IcomIdCase> {};

TEST_P(IcomIdTest, IdentifierFromTheType) {
  CRadio& radio = Make(GetParam().type);
  ASSERT_EQ(radio.OpenRadio(), 0);
  Take();
  radio.CloseRadio();
  EXPECT_EQ(Take(), (Log{W(GetParam().closing), "wait 300"}));
}

INSTANTIATE_TEST_SUITE_P(Types, IcomIdTest,
                         ::testing::Values(IcomIdCase{"ICOM M710", "$PICOA,90,01,REMOTE,OFF*17\r\n"},
                                           IcomIdCase{"ICOM M710 RT", "$PICOA,90,01,REMOTE,OFF*17\r\n"},
                                           IcomIdCase{"ICOM M700 PRO", "$PICOA,90,02,REMOTE,OFF*14\r\n"},
                                           IcomIdCase{"ICOM M802", "$PICOA,90,08,REMOTE,OFF*1E\r\n"},
                                           IcomIdCase{"ICOM M600", "$PICOA,90,03,REMOTE,OFF*15\r\n"},
                                           IcomIdCase{"ICOM", "$PICOA,90,03,REMOTE,OFF*15\r\n"}));
}  // namespace
