// The receiver controller on the simulator's line, end to end: a real
// CRadio with a real serial port opens, tunes, sets volume and attenuator
// and closes each receiver family, and the simulator logs exactly the bytes
// each receiver takes, at its line speed. The IC-PCR1000's signal reply
// reaches the signal meter; a receiver that goes away is reported in the
// status bar, and nothing hangs.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "../../radio/FakeRadio.h"
#include "../CaseName.h"
#include "SimulatedReceiver.h"
#include "radio/CRadio.h"
#include "radio/SerialRadioPort.h"
#include "radiosim/Escape.h"
#include "reception/SignalMeter.h"

namespace {

using radiosim::Family;

struct Sent {
  int speed;
  std::string bytes;
};

std::vector<std::string> LogOf(const std::vector<Sent>& sent) {
  std::vector<std::string> log;
  for (const Sent& s : sent) log.push_back(std::to_string(s.speed) + " " + radiosim::Escape(s.bytes));
  return log;
}

std::vector<Sent> Times(std::size_t count, Sent sent) { return std::vector<Sent>(count, sent); }

std::vector<Sent> Joined(std::vector<std::vector<Sent>> parts) {
  std::vector<Sent> all;
  for (auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// A receiver type and port as the frame's settings snapshot gives them.
struct Controller {
  Controller(const std::string& type, const std::string& device)
      : wait(waits), radio(Profile(type, device), RadioLinks{port, wait, messages, status, nullptr}) {}

  const ISettings& Profile(const std::string& type, const std::string& device) {
    profile.Write(keys::RadioType, type);
    profile.Write(keys::RadioComport, device);
    return profile;
  }

  MemorySettings profile;
  SerialRadioPort port;
  // The waits pass at once: the receiver sees the same bytes in the same
  // order, and each line speed is set before the commands it carries.
  Log waits;
  RecordingWait wait;
  RecordingNotifier messages, status;
  CRadio radio;
};

void OpenTuneAndClose(CRadio& radio) {
  EXPECT_EQ(radio.OpenRadio(), 0);
  radio.SetBFO(-2000);
  radio.SetFreq(8456000);
  radio.SetVol(15);
  radio.SetAtten(true);
  EXPECT_EQ(radio.CloseRadio(), 0);
}

struct FamilyCase {
  std::string name;
  std::string type;
  Family family;
  std::vector<Sent> sent;
};

class EndToEndTest : public ::testing::TestWithParam<FamilyCase> {};

TEST_P(EndToEndTest, ReceiverGetsExactlyItsCommandsAtItsSpeed) {
  const FamilyCase& c = GetParam();
  SimulatedReceiver receiver(c.family, 0x40);
  ASSERT_EQ(receiver.Trouble(), "");
  const std::vector<std::string> expected = LogOf(c.sent);
  {
    Controller controller(c.type, receiver.Device());
    OpenTuneAndClose(controller.radio);
    EXPECT_EQ(receiver.LogOnce(expected.size()), expected);
    EXPECT_EQ(controller.messages.texts, std::vector<std::string>{});
    EXPECT_EQ(controller.status.texts, std::vector<std::string>{});
  }
  EXPECT_EQ(receiver.Stop(), expected) << "nothing more once the controller is gone";
}

const std::string kPcrInit =
    "K00015000000020000J4150J5100J5000J4380J4500J4600J4700J4A80LD82000ME00001"
    "C8640100005000J8001J8100J8200J8300J4058LE20050LE20040H1?\r\n";

const std::vector<Sent> kIcomOpen = {
    {4800, "$PICOA,90,01,REMOTE,ON*59\r\n"},   {4800, "$PICOA,90,01,AGC,ON*18\r\n"},
    {4800, "$PICOA,90,01,DIM,OFF*53\r\n"},     {4800, "$PICOA,90,01,RXF,9.960000*08\r\n"},
    {4800, "$PICOA,90,01,TXF,9.960000*0E\r\n"}, {4800, "$PICOA,90,01,MODE,USB*1B\r\n"},
    {4800, "$PICOA,90,01,NB,OFF*1F\r\n"},      {4800, "$PICOA,90,01,SQLC,OFF*1E\r\n"},
};
const std::vector<Sent> kIcomTune = {
    {4800, "$PICOA,90,01,RXF,8.454000*03\r\n"}, {4800, "$\r\n"}, {4800, "$\r\n"},
    {4800, "$PICOA,90,01,MODE,J3E*63\r\n"},     {4800, "$\r\n"}, {4800, "$\r\n"},
    {4800, "$PICOA,90,01,TXF,8.454000*05\r\n"}, {4800, "$\r\n"}, {4800, "$\r\n"},
};
const std::vector<Sent> kPcrOpen = {
    {9600, "H101\r\n"}, {9600, "G300\r\n"}, {9600, "H1?\r\n"},   // wake
    {9600, "H101\r\n"}, {9600, "G4?\r\n"},  {9600, "G300\r\n"},  // initialisation
    {9600, "H1?\r\n"},  {9600, "G300\r\n"}, {9600, "GE?\r\n"},  {9600, "GD?\r\n"},
    {9600, kPcrInit},
    {9600, "J4078\r\n"},  // volume step 12
    {9600, "J4700\r\n"},  // attenuator off
    {9600, "J40C8\r\n"},  // volume step 20
};

INSTANTIATE_TEST_SUITE_P(
    Families, EndToEndTest,
    ::testing::Values(
        FamilyCase{"icom_m710", "ICOM M710", Family::Icom,
                   Joined({kIcomOpen, kIcomTune, {{4800, "$PICOA,90,01,REMOTE,OFF*17\r\n"}}})},
        FamilyCase{"pcr1000", "IC-PCR1000", Family::Pcr1000,
                   Joined({kPcrOpen,
                           {{9600, "K00008454000010000\r\n"},
                            {9600, "J4096\r\n"},  // volume step 15
                            {9600, "J4701\r\n"},  // attenuator on
                            {9600, "H100\r\n"},
                            {9600, "H100\r\n"}}})},
        FamilyCase{"ts450s", "TS-450S", Family::Ts450s,
                   {{4800, "FR0;"}, {4800, "MD2;"}, {4800, "FA00008454000;"}}},
        FamilyCase{"lowe_hf150", "LOWE HF150", Family::Hf150,
                   Joined({Times(10, {1200, "MOD USB\r"}), Times(15, {1200, "FRQ8454.000 \r"})})}),
    CaseName<FamilyCase>);

// The meter's poll as the frame runs it: ask, then collect what comes back
// until the receiver's answer is there.
std::optional<int> PollSignal(CRadio& radio) {
  const std::string before = radio.LastReply();
  radio.GetSig();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < deadline) {
    radio.Read();
    // Acknowledgements of earlier commands may come first.
    const std::string reply = radio.LastReply();
    const std::optional<int> reading = ParseSignalReply(reply);
    if (reply != before && reading) return reading;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return std::nullopt;
}

TEST(EndToEndSignalTest, LevelSevenFShowsFifteenBars) {
  SimulatedReceiver receiver(Family::Pcr1000, 0x20);
  ASSERT_EQ(receiver.Trouble(), "");
  Controller controller("IC-PCR1000", receiver.Device());
  ASSERT_EQ(controller.radio.OpenRadio(), 0);
  const std::size_t opened = kPcrOpen.size();

  const std::optional<int> weak = PollSignal(controller.radio);
  ASSERT_TRUE(weak.has_value()) << radiosim::Escape(controller.radio.LastReply());
  EXPECT_EQ(*weak, 0) << "0x20 is below the meter's floor";
  EXPECT_EQ(SignalBar(*weak), "|");

  receiver.Instruct("level 7F");
  ASSERT_TRUE(receiver.LevelBecomes(0x7F));
  const std::optional<int> strong = PollSignal(controller.radio);
  ASSERT_TRUE(strong.has_value()) << radiosim::Escape(controller.radio.LastReply());
  EXPECT_EQ(SignalBar(*strong), std::string(15, '|'));
  EXPECT_EQ(receiver.LogOnce(opened + 2).back(), "9600 I1?\\r\\n");
}

struct HangUpCase {
  std::string name;
  std::string type;
  Family family;
};

class EndToEndHangUpTest : public ::testing::TestWithParam<HangUpCase> {};

TEST_P(EndToEndHangUpTest, ReceiverGoneIsReportedInTheStatusBar) {
  const HangUpCase& c = GetParam();
  SimulatedReceiver receiver(c.family, 0x40);
  ASSERT_EQ(receiver.Trouble(), "");
  Controller controller(c.type, receiver.Device());
  ASSERT_EQ(controller.radio.OpenRadio(), 0);
  controller.radio.SetFreq(8456000);
  const std::string device = receiver.Device();
  receiver.HangUp();

  controller.radio.SetFreq(4610000);
  controller.radio.SetFreq(4610000);
  controller.radio.GetSig();
  controller.radio.Read();
  controller.radio.CloseRadio();
  ASSERT_EQ(controller.status.texts.size(), 1u) << "said once, not at every command";
  EXPECT_EQ(controller.status.texts[0].rfind("Radio: cannot write to " + device + ": ", 0), 0u)
      << controller.status.texts[0];
  EXPECT_EQ(controller.messages.texts, std::vector<std::string>{}) << "never a box";
}

INSTANTIATE_TEST_SUITE_P(Families, EndToEndHangUpTest,
                         ::testing::Values(HangUpCase{"icom", "ICOM M802", Family::Icom},
                                           HangUpCase{"pcr1000", "IC-PCR1000", Family::Pcr1000},
                                           HangUpCase{"ts450s", "TS-450S", Family::Ts450s},
                                           HangUpCase{"lowe_hf150", "LOWE HF150", Family::Hf150}),
                         CaseName<HangUpCase>);

}  // namespace
