// The receiver controller's "HAMLIB" type with the real hamlib rig: start-up,
// tuning with the offset, volume, attenuator, the signal meter's reading and
// switching off, checked on the radio behind a rigctld by a second client.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../FakeRadio.h"
#include "Rigctld.h"
#include "radio/CRadio.h"
#include "radio/hamlib/HamlibRig.h"
#include "reception/SignalMeter.h"

namespace {

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

struct HamlibController {
  HamlibController(const std::string& model, const std::string& device)
      : line(calls),
        wait(calls),
        radio(Profile(model, device),
              RadioLinks{line, wait, messages, status, MakeHamlibFactory()}) {}

  const ISettings& Profile(const std::string& model, const std::string& device) {
    profile.Write(keys::RadioType, "HAMLIB");
    profile.Write(keys::HamlibModel, model);
    profile.Write(keys::HamlibDevice, device);
    return profile;
  }

  MemorySettings profile;
  Log calls;  // the serial line's: a hamlib radio never uses it
  FakePort line;
  RecordingWait wait;
  RecordingNotifier messages, status;
  CRadio radio;
};

TEST(CRadioOverHamlibTest, DummyRadioTunesAndFeedsTheMeter) {
  HamlibController controller("1", "");
  ASSERT_EQ(controller.radio.OpenRadio(), 0) << ::testing::PrintToString(controller.messages.texts);
  EXPECT_TRUE(controller.radio.powerOn);
  controller.radio.SetBFO(-2000);
  EXPECT_EQ(controller.radio.SetFreq(8456000), 0);
  controller.radio.GetSig();
  const std::string reply = controller.radio.LastReply();
  EXPECT_EQ(reply.size(), 5u);
  EXPECT_EQ(reply.rfind("\nI1", 0), 0u);
  EXPECT_TRUE(ParseSignalReply(reply).has_value());
  EXPECT_EQ(controller.radio.CloseRadio(), 0);
  EXPECT_EQ(controller.status.texts, std::vector<std::string>{});
  EXPECT_EQ(controller.messages.texts, std::vector<std::string>{});
}

TEST(CRadioOverHamlibTest, RadioBehindRigctldFollowsTheControls) {
  Rigctld daemon;
  ASSERT_EQ(daemon.Trouble(), "");
  HamlibController controller("2", daemon.Address());
  ASSERT_EQ(controller.radio.OpenRadio(), 0) << ::testing::PrintToString(controller.messages.texts);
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
  EXPECT_EQ(controller.messages.texts, std::vector<std::string>{});
  EXPECT_EQ(controller.calls, Log{});
}

TEST(CRadioOverHamlibTest, NoRigctldIsReportedAndTuningSendsNothing) {
  HamlibController controller("2", "127.0.0.1:" + std::to_string(FreePort()));
  EXPECT_EQ(controller.radio.OpenRadio(), -1);
  ASSERT_EQ(controller.messages.texts.size(), 1u);
  EXPECT_NE(controller.messages.texts[0].find("is rigctld running there?"), std::string::npos)
      << controller.messages.texts[0];
  EXPECT_FALSE(controller.radio.powerOn);
  EXPECT_EQ(controller.radio.SetFreq(8456000), -1);
}

}  // namespace
