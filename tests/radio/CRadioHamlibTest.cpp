// "HAMLIB": any other radio through the rig library, seen through a fake rig.
#include <gtest/gtest.h>

#include "FakeRadio.h"

namespace {
class HamlibTest : public RadioFixture, public ::testing::Test {
 protected:
  CRadio& Opened() {
    profile.Write(keys::HamlibModel, "2");
    profile.Write(keys::HamlibDevice, "localhost:4532");
    profile.Write(keys::HamlibSpeed, "9600");
    CRadio& radio = Make("HAMLIB", "COM7");
    EXPECT_EQ(radio.OpenRadio(), 0);
    return radio;
  }
};

TEST_F(HamlibTest, OpensTheRigOfTheProfileAndSetsItUp) {
  CRadio& radio = Opened();
  EXPECT_EQ(rigConfig.model, 2);
  EXPECT_EQ(rigConfig.device, "localhost:4532");
  EXPECT_EQ(rigConfig.speed, 9600);
  EXPECT_EQ(Take(), (Log{"rig open", "rig atten off", "rig volume 0.667"}));
  EXPECT_TRUE(radio.powerOn.load());
  EXPECT_TRUE(messages.texts.empty());
}

TEST_F(HamlibTest, DefaultsAreTheDummyRigAtItsOwnSpeed) {
  Make("HAMLIB").OpenRadio();
  EXPECT_EQ(rigConfig.model, 1);
  EXPECT_EQ(rigConfig.device, "");
  EXPECT_EQ(rigConfig.speed, 0);
}

TEST_F(HamlibTest, RigThatCannotBeOpenedIsReported) {
  rigFailsOpen = true;
  profile.Write(keys::HamlibModel, "2");
  CRadio& radio = Make("HAMLIB");
  EXPECT_EQ(radio.OpenRadio(), -1);
  EXPECT_EQ(messages.texts, Log{"Cannot open the radio (hamlib model 2)\nno answer from the rig"});
  EXPECT_FALSE(radio.powerOn.load());
  EXPECT_EQ(radio.SetFreq(8456000), -1) << "no rig to tune";
  radio.SetPower(true);
  EXPECT_FALSE(radio.powerOn.load());
}

TEST_F(HamlibTest, ProgramWithoutTheLibrarySaysSo) {
  rigAvailable = false;
  EXPECT_EQ(Make("HAMLIB").OpenRadio(), -1);
  ASSERT_EQ(messages.texts.size(), 1u);
  EXPECT_NE(messages.texts[0].find("without hamlib"), std::string::npos);
}

TEST_F(HamlibTest, TunesToFrequencyPlusOffset) {
  CRadio& radio = Opened();
  Take();
  EXPECT_EQ(radio.SetFreq(8456000), 0);
  radio.SetBFO(0);
  EXPECT_EQ(radio.SetFreq(16976000), 0);
  EXPECT_EQ(Take(), (Log{"rig freq 8454000", "rig freq 16976000"}));
}

TEST_F(HamlibTest, RefusedTuningGoesToTheStatusBar) {
  rigFailsTune = true;
  CRadio& radio = Opened();
  EXPECT_EQ(radio.SetFreq(8456000), -1);
  EXPECT_EQ(status.texts, Log{"Radio: the rig refused the frequency"});
  EXPECT_TRUE(messages.texts.empty());
}

struct RigVolumeCase {
  int step;
  const char* line;
};

class HamlibVolumeTest : public HamlibTest, public ::testing::WithParamInterface<RigVolumeCase> {};

TEST_P(HamlibVolumeTest, StepsOfThirtyMakeTheWholeRange) {
  CRadio& radio = Opened();
  Take();
  EXPECT_EQ(radio.SetVol(GetParam().step), 0);
  EXPECT_EQ(Take(), Log{GetParam().line});
}

INSTANTIATE_TEST_SUITE_P(Steps, HamlibVolumeTest,
                         ::testing::Values(RigVolumeCase{-3, "rig volume 0.000"},
                                           RigVolumeCase{0, "rig volume 0.000"},
                                           RigVolumeCase{15, "rig volume 0.500"},
                                           RigVolumeCase{30, "rig volume 1.000"},
                                           RigVolumeCase{45, "rig volume 1.000"}));

TEST_F(HamlibTest, AttenuatorAndClose) {
  CRadio& radio = Opened();
  Take();
  EXPECT_EQ(radio.SetAtten(true), 0);
  EXPECT_TRUE(radio.Atten.load());
  EXPECT_EQ(radio.CloseRadio(), 0);
  EXPECT_EQ(radio.SetFreq(8456000), -1) << "closed";
  EXPECT_EQ(Take(), (Log{"rig atten on", "rig close"}));
}

TEST_F(HamlibTest, StrengthBecomesAPcrStyleReply) {
  rigStrength = 0;  // S9
  CRadio& radio = Opened();
  EXPECT_EQ(radio.GetSig(), 0);
  EXPECT_EQ(radio.LastReply(), "\nI179");
  EXPECT_EQ(radio.Read(), 1);
  EXPECT_EQ(CRadio::axtoi(radio.LastReply().substr(3, 2).c_str()), 0x79u);
}

TEST_F(HamlibTest, NoStrengthKeepsTheLastReply) {
  CRadio& radio = Opened();
  radio.SigStr = "\nI140";
  radio.GetSig();
  EXPECT_EQ(radio.LastReply(), "\nI140");
}
}  // namespace
