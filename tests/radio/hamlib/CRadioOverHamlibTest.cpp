// The receiver controller's "HAMLIB" type with the real hamlib rig: start-up,
// tuning with the offset, volume, attenuator, the signal meter's reading and
// switching off, checked on the radio behind a rigctld by a second client.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Rigctld.h"
#include "common/MemorySettings.h"
#include "common/SettingsKeys.h"
#include "radio/CRadio.h"
#include "radio/hamlib/HamlibRig.h"
#include "reception/SignalMeter.h"

namespace {

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

class RecordingNotifier : public INotifier {
 public:
  void Message(const std::string& text) override { said.push_back(text); }
  std::vector<std::string> said;
};

class NoWait : public IRadioWait {
 public:
  void Wait(int) override {}
};

class NoLine : public IRadioPort {
 public:
  int Open(const std::string&, std::string& why) override {
    why = "a hamlib radio has no line of ours";
    return -1;
  }
  bool IsOpen() const override { return false; }
  int SetBaudRate(int) override { return -1; }
  int Write(std::string_view) override { return -1; }
  int Read(char*, unsigned) override { return -1; }
  void Close() override {}
};

struct HamlibController {
  HamlibController(const std::string& model, const std::string& device)
      : radio(Profile(model, device),
              RadioLinks{line, wait, messages, status, MakeHamlibFactory()}) {}

  const ISettings& Profile(const std::string& model, const std::string& device) {
    profile.Write(keys::RadioType, "HAMLIB");
    profile.Write(keys::HamlibModel, model);
    profile.Write(keys::HamlibDevice, device);
    return profile;
  }

  MemorySettings profile;
  NoLine line;
  NoWait wait;
  RecordingNotifier messages, status;
  CRadio radio;
};

TEST(CRadioOverHamlibTest, DummyRadioTunesAndFeedsTheMeter) {
  HamlibController controller("1", "");
  ASSERT_EQ(controller.radio.OpenRadio(), 0) << ::testing::PrintToString(controller.messages.said);
  EXPECT_TRUE(controller.radio.powerOn);
  controller.radio.SetBFO(-2000);
  EXPECT_EQ(controller.radio.SetFreq(8456000), 0);
  controller.radio.GetSig();
  const std::string reply = controller.radio.LastReply();
  EXPECT_EQ(reply.size(), 5u);
  EXPECT_EQ(reply.rfind("\nI1", 0), 0u);
  EXPECT_TRUE(ParseSignalReply(reply).has_value());
  EXPECT_EQ(controller.radio.CloseRadio(), 0);
  EXPECT_EQ(controller.status.said, std::vector<std::string>{});
  EXPECT_EQ(controller.messages.said, std::vector<std::string>{});
}

TEST(CRadioOverHamlibTest, RadioBehindRigctldFollowsTheControls) {
  Rigctld daemon;
  ASSERT_EQ(daemon.Trouble(), "");
  HamlibController controller("2", daemon.Address());
  ASSERT_EQ(controller.radio.OpenRadio(), 0) << ::testing::PrintToString(controller.messages.said);
  EXPECT_TRUE(Contains(daemon.Ask("m"), "USB"));
  controller.radio.SetBFO(-2000);
  controller.radio.SetFreq(8456000);
  EXPECT_EQ(daemon.Ask("f"), "8454000");
  controller.radio.SetVol(15);
  EXPECT_EQ(std::stod(daemon.Ask("l AF")), 0.5);
  controller.radio.SetAtten(true);
  EXPECT_EQ(daemon.Ask("l ATT"), "10");
  controller.radio.SetAtten(false);
  EXPECT_EQ(daemon.Ask("l ATT"), "0");
  controller.radio.GetSig();
  EXPECT_TRUE(ParseSignalReply(controller.radio.LastReply()).has_value());
  EXPECT_EQ(controller.radio.CloseRadio(), 0);
  controller.radio.SetFreq(4610000);
  EXPECT_EQ(daemon.Ask("f"), "8454000") << "nothing tuned after switching off";
  EXPECT_EQ(controller.messages.said, std::vector<std::string>{});
}

TEST(CRadioOverHamlibTest, NoRigctldIsReportedAndTuningSendsNothing) {
  HamlibController controller("2", "127.0.0.1:" + std::to_string(FreePort()));
  EXPECT_EQ(controller.radio.OpenRadio(), -1);
  ASSERT_EQ(controller.messages.said.size(), 1u);
  EXPECT_NE(controller.messages.said[0].find("is rigctld running there?"), std::string::npos)
      << controller.messages.said[0];
  EXPECT_FALSE(controller.radio.powerOn);
  EXPECT_EQ(controller.radio.SetFreq(8456000), -1);
}

}  // namespace
