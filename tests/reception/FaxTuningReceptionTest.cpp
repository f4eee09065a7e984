// The enhanced fax demodulator's tuning through reception control: found
// in the signal, or given by the settings "FaxCentre" and "FaxDeviation",
// and shown by the reception while it receives.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "ReceptionRig.h"
#include "TestBroadcasts.h"
#include "common/SettingsKeys.h"
#include "support/TempFolder.h"

namespace {

struct TuningCase {
  const char* name;
  const char* centre;
  const char* deviation;
  bool started;      // phasing was found and the picture began
  int black, white;  // the tuning shown
  bool automatic;    // found in the signal: shown within kShownWithinHz
  bool complained;   // a setting was reported as unusable
};

// What automatic tuning may be off by; a tuning given by hand shows exactly.
constexpr int kShownWithinHz = 30;

class FaxTuningReception : public testing::TestWithParam<TuningCase> {
 protected:
  std::string Record() {
    std::string error;
    const std::string path = folder / "broadcast.wav";
    EXPECT_TRUE(WriteRecording(LowTunedBroadcast(), path, error)) << error;
    return path;
  }
  TempFolder folder;
};

TEST_P(FaxTuningReception, ReceivesWithTheTuningFoundOrGiven) {
  const TuningCase& c = GetParam();
  ReceptionRig rig(folder.Prefix(), Record());
  rig.reception.SetEnhanced(true);
  rig.settings.Write(keys::FaxCentre, c.centre);
  rig.settings.Write(keys::FaxDeviation, c.deviation);
  rig.reception.OnSchedulerAutostart();
  std::string shown;
  bool started = false;
  rig.Drive([&] {
    if (!rig.reception.IsReceiving) return;
    started = started || !rig.reception.decoder.AutoStartEngaged;
    if (!rig.reception.FaxTuningText().empty()) shown = rig.reception.FaxTuningText();
  });
  EXPECT_EQ(started, c.started);
  int black = 0, white = 0;
  ASSERT_EQ(std::sscanf(shown.c_str(), "%d/%d Hz", &black, &white), 2) << shown;
  const int within = c.automatic ? kShownWithinHz : 0;
  EXPECT_NEAR(black, c.black, within) << shown;
  EXPECT_NEAR(white, c.white, within) << shown;
  EXPECT_EQ(!rig.notifier.messages.empty(), c.complained);
  for (const std::string& message : rig.notifier.messages)
    EXPECT_NE(message.find("FaxCentre"), std::string::npos) << message;
  EXPECT_TRUE(rig.reception.FaxTuningText().empty());  // nothing shown once it has ended
}

INSTANTIATE_TEST_SUITE_P(
    Settings, FaxTuningReception,
    testing::Values(TuningCase{"Automatic", "AUTO", "AUTO", true, 1450, 2250, true, false},
                    TuningCase{"ByHand", "1850", "400", true, 1450, 2250, false, false},
                    TuningCase{"OnlyTheCentreByHand", "1850", "auto", true, 1450, 2250, false,
                               false},
                    // White 200 Hz short of the white given is grey: no phasing, no picture.
                    TuningCase{"ByHandWrong", "1850", "600", false, 1250, 2450, false, false},
                    TuningCase{"CentreOutOfRange", "2700", "AUTO", true, 1450, 2250, true, true},
                    TuningCase{"CentreNotANumber", "loud", "AUTO", true, 1450, 2250, true, true}),
    [](const auto& tc) { return std::string(tc.param.name); });

}  // namespace
