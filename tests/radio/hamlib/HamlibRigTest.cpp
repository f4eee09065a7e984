// The hamlib rig with hamlib's dummy radio, in this process and behind a
// rigctld the test starts: tuning, upper sideband, volume, attenuator and
// the strength reading, each checked from a second, independent client;
// failures as words, never a crash; hamlib's model list.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "Rigctld.h"
#include "radio/hamlib/HamlibRig.h"

namespace {

constexpr int kDummy = 1;
constexpr int kNetRigctl = 2;
constexpr int kIcom7300 = 3073;  // a radio on a serial line

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(HamlibDummyTest, TunesAndReadsTheSignal) {
  HamlibRig rig({kDummy, "", 0});
  std::string why;
  ASSERT_TRUE(rig.Open(why)) << why;
  for (long long hertz : {8454000LL, 16974000LL, 2000000LL, 137000LL}) {
    ASSERT_TRUE(rig.SetFrequency(hertz, why)) << why;
    EXPECT_EQ(rig.Frequency(why), hertz) << why;
  }
  const std::optional<int> strength = rig.Strength();
  ASSERT_TRUE(strength.has_value());
  EXPECT_GE(*strength, -54 - 20);  // no lower than well below S0
  EXPECT_TRUE(rig.SetVolume(0.4));
  EXPECT_TRUE(rig.SetAttenuator(true));
  EXPECT_TRUE(rig.SetAttenuator(false));
}

TEST(HamlibDummyTest, OpensAgainAfterClose) {
  HamlibRig rig({kDummy, "", 0});
  std::string why;
  ASSERT_TRUE(rig.Open(why)) << why;
  EXPECT_TRUE(rig.Open(why)) << "opening an open rig is no failure";
  rig.Close();
  rig.Close();
  EXPECT_FALSE(rig.SetFrequency(8454000, why));
  ASSERT_TRUE(rig.Open(why)) << why;
  EXPECT_TRUE(rig.SetFrequency(8454000, why)) << why;
}

TEST(HamlibDummyTest, FactoryBuildsARigForTheController) {
  const RigFactory make = MakeHamlibFactory();
  std::unique_ptr<IRig> rig = make({kDummy, "", 0});
  ASSERT_NE(rig, nullptr);
  std::string why;
  ASSERT_TRUE(rig->Open(why)) << why;
  EXPECT_TRUE(rig->SetFrequency(4610000, why)) << why;
  EXPECT_TRUE(rig->Strength().has_value());
}

TEST(HamlibClosedRigTest, EveryRequestFailsQuietly) {
  HamlibRig rig({kDummy, "", 0});
  std::string why;
  EXPECT_FALSE(rig.SetFrequency(8454000, why));
  EXPECT_TRUE(Contains(why, "is not open")) << why;
  EXPECT_FALSE(rig.Frequency(why).has_value());
  EXPECT_FALSE(rig.SetVolume(0.5));
  EXPECT_FALSE(rig.SetAttenuator(true));
  EXPECT_FALSE(rig.Strength().has_value());
}

class HamlibRigctldTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(daemon_.Trouble(), ""); }
  RigConfig Network() const { return {kNetRigctl, daemon_.Address(), 0}; }

  Rigctld daemon_;
};

TEST_F(HamlibRigctldTest, TunesInUpperSideband) {
  HamlibRig rig(Network());
  std::string why;
  ASSERT_TRUE(rig.Open(why)) << why;
  EXPECT_TRUE(Contains(daemon_.Ask("m"), "USB")) << daemon_.Ask("m");
  for (long long hertz : {8454000LL, 12748000LL}) {
    ASSERT_TRUE(rig.SetFrequency(hertz, why)) << why;
    EXPECT_EQ(daemon_.Ask("f"), std::to_string(hertz));
  }
}

TEST_F(HamlibRigctldTest, SecondConnectionSeesTheFrequency) {
  HamlibRig tuner(Network()), watcher(Network());
  std::string why;
  ASSERT_TRUE(tuner.Open(why)) << why;
  ASSERT_TRUE(watcher.Open(why)) << why;
  ASSERT_TRUE(tuner.SetFrequency(6446000, why)) << why;
  EXPECT_EQ(watcher.Frequency(why), 6446000) << why;
}

TEST_F(HamlibRigctldTest, VolumeAttenuatorAndStrength) {
  HamlibRig rig(Network());
  std::string why;
  ASSERT_TRUE(rig.Open(why)) << why;
  ASSERT_TRUE(rig.SetVolume(0.25));
  EXPECT_EQ(std::stod(daemon_.Ask("l AF")), 0.25);
  ASSERT_TRUE(rig.SetVolume(7.0));
  EXPECT_EQ(std::stod(daemon_.Ask("l AF")), 1.0) << "volume beyond full is full";
  ASSERT_TRUE(rig.SetAttenuator(true));
  EXPECT_EQ(daemon_.Ask("l ATT"), "10") << "the first step of the dummy's attenuator list";
  ASSERT_TRUE(rig.SetAttenuator(false));
  EXPECT_EQ(daemon_.Ask("l ATT"), "0");
  // The dummy's reading wanders by a few dB from one read to the next.
  const std::optional<int> strength = rig.Strength();
  ASSERT_TRUE(strength.has_value());
  EXPECT_NEAR(*strength, std::stoi(daemon_.Ask("l STRENGTH")), 10);
}

struct FailureCase {
  std::string name;
  RigConfig config;
  std::vector<std::string> said;  // parts of the reason
};

class HamlibFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(HamlibFailureTest, SaysWhyAndStaysUsable) {
  const FailureCase& c = GetParam();
  HamlibRig rig(c.config);
  std::string why;
  EXPECT_FALSE(rig.Open(why));
  for (const std::string& part : c.said) EXPECT_TRUE(Contains(why, part)) << why;
  EXPECT_EQ(why.find('\n'), std::string::npos) << why;
  EXPECT_FALSE(rig.SetFrequency(8454000, why));
  EXPECT_FALSE(rig.Strength().has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Failures, HamlibFailureTest,
    ::testing::Values(
        FailureCase{"unknown_model", {999999, "", 0}, {"no radio model 999999"}},
        FailureCase{"nobody_on_the_port",
                    {kNetRigctl, "127.0.0.1:" + std::to_string(FreePort()), 0},
                    {"hamlib model 2", "NET rigctl", "127.0.0.1:", "error"}},
        FailureCase{"missing_serial_device",
                    {kIcom7300, "/dev/stormglass-no-such-radio", 0},
                    {"IC-7300", "/dev/stormglass-no-such-radio", "No such file or directory"}},
        FailureCase{"speed_the_radio_cannot_use",
                    {kIcom7300, "/dev/stormglass-no-such-radio", 123},
                    {"IC-7300", "bit/s, not 123"}}),
    [](const ::testing::TestParamInfo<FailureCase>& tested) { return tested.param.name; });

TEST(RigModelListTest, HoldsHamlibsModelsSortedByMakerThenName) {
  const std::vector<RigModelInfo> models = ListRigModels();
  const auto has = [&models](int number, const std::string& maker, const std::string& name) {
    return std::any_of(models.begin(), models.end(), [&](const RigModelInfo& m) {
      return m.model == number && m.manufacturer == maker && m.name == name;
    });
  };
  EXPECT_TRUE(has(kDummy, "Hamlib", "Dummy"));
  EXPECT_TRUE(has(kNetRigctl, "Hamlib", "NET rigctl"));
  EXPECT_TRUE(has(kIcom7300, "Icom", "IC-7300"));
  EXPECT_TRUE(std::is_sorted(models.begin(), models.end(),
                             [](const RigModelInfo& a, const RigModelInfo& b) {
                               return std::tie(a.manufacturer, a.name) <
                                      std::tie(b.manufacturer, b.name);
                             }));
  std::vector<int> numbers;
  for (const RigModelInfo& m : models) numbers.push_back(m.model);
  std::sort(numbers.begin(), numbers.end());
  EXPECT_EQ(std::adjacent_find(numbers.begin(), numbers.end()), numbers.end())
      << "each model once";
}

}  // namespace
