// Unattended reception through the real reception control: a timetable's
// receptions started by the runner from a recording, the clock jumped to
// each moment instead of waited for; and the receptions the runner did not
// start while it waits or after it was stopped.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ReceptionRig.h"
#include "SavedPicture.h"
#include "TestBroadcasts.h"
#include "common/SettingsKeys.h"
#include "sked/CSkedRead.h"
#include "sked/RunnerFakes.h"
#include "support/TempFolder.h"

namespace {

constexpr std::time_t kMidnight = 1305590400;  // Tuesday, 17 May 2011, 00:00 UTC

std::time_t At(int hours, int minutes, int seconds) {
  return kMidnight + (hours * 60 + minutes) * 60 + seconds;
}

const std::string kManualName = "99998 Tuesday, May 17, 2011 14-05-09.dib";

class UnattendedReception : public testing::Test {
 protected:
  UnattendedReception() {
    std::string error;
    EXPECT_TRUE(WriteRecording(siggen::FaxBroadcast(ShortBroadcast(120, 576), TestChart(200)),
                               fax, error))
        << error;
    EXPECT_TRUE(WriteWav(silence, std::vector<std::int16_t>(44100 * 60, 0)));
  }

  // Confirms `entries` (UTC is local time here) with a duration of 10
  // minutes, on a receiver that records its tuning.
  void Confirm(ReceptionRig& rig, const std::vector<std::string>& entries) {
    rig.reception.SetTuner(&tuner);
    const RunnerActivation result = rig.reception.StartTimetable(entries, 0.0f, 10, false);
    ASSERT_TRUE(result.started) << result.message;
  }

  // The state of a runner waiting for its next entry at `pending`.
  static void ExpectWaiting(const ReceptionRig& rig, std::time_t pending) {
    EXPECT_FALSE(rig.reception.AnyReception());
    EXPECT_TRUE(rig.reception.TimerActive);
    EXPECT_FALSE(rig.reception.Stopped);
    EXPECT_TRUE(rig.ui.tickerRunning);
    EXPECT_EQ(rig.ui.tickInterval, 1500);
    EXPECT_EQ(rig.reception.PendingStart(), pending);
    EXPECT_TRUE(rig.reception.AutoScheduleEnabled());
  }

  TempFolder folder;
  const std::string fax = folder / "fax.wav";
  const std::string silence = folder / "silence.wav";
  RecordingTuner tuner;
};

TEST_F(UnattendedReception, AFaxReceivedByTheTimetableIsSavedUnderItsEntryAndNotOpened) {
  ReceptionRig rig(folder.Prefix(), fax);
  Confirm(rig, {"14:06 ROMA;8146.6 @I5"});
  EXPECT_EQ(rig.settings.Read(keys::TimerOn), "ON");
  ExpectWaiting(rig, At(14, 5, 30));
  rig.reception.OnTimer1();
  EXPECT_FALSE(rig.reception.AnyReception()) << "started before its time";
  EXPECT_EQ(rig.ui.status[3], "14:5:30");

  rig.clock.now = At(14, 5, 31);
  rig.reception.OnTimer1();
  ASSERT_TRUE(rig.reception.IsReceiving);
  EXPECT_FALSE(rig.reception.AutoScheduleEnabled());
  EXPECT_TRUE(rig.reception.decoder.AutoStartEngaged);
  EXPECT_EQ(rig.reception.decoder.ActiveDuration, 15);
  ASSERT_EQ(tuner.tuned.size(), 1u);
  EXPECT_EQ(tuner.tuned[0].hertz, 8146600u);
  EXPECT_EQ(tuner.tuned[0].shown, "8146.6");

  const DriveResult drive = rig.Drive();
  EXPECT_FALSE(drive.inputEnded) << "the stop tone ends it";
  const std::string name = folder.Prefix() + "99998 99999 14-06 ROMA;8146.6 @I5 05-17-2011-14-05.dib";
  ASSERT_EQ(rig.ui.saved, std::vector<std::string>{name});
  EXPECT_TRUE(rig.ui.opened.empty());
  const auto picture = ReadSavedPicture(name);
  ASSERT_TRUE(picture);
  EXPECT_GT(picture->Height(), 100);
  ExpectWaiting(rig, At(14, 5, 30) + 86400);
  EXPECT_EQ(tuner.tuned.size(), 1u);
}

TEST_F(UnattendedReception, SilenceUntilTheSlotEndsEndsItUnsavedAndTheNextEntryFollows) {
  ReceptionRig rig(folder.Prefix(), silence);
  Confirm(rig, {"14:06 ROMA;8146.6", "14:08 ROMA;4583"});
  rig.clock.now = At(14, 5, 31);
  rig.reception.OnTimer1();
  ASSERT_TRUE(rig.reception.IsReceiving);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(rig.Block());
  ASSERT_TRUE(rig.reception.IsReceiving) << "ended before its slot did";

  rig.clock.now = At(14, 7, 1);  // the slot ends 60 s before the next entry
  ASSERT_TRUE(rig.Block());
  EXPECT_TRUE(rig.reception.decoder.Interupted);
  EXPECT_TRUE(rig.ui.saved.empty());
  EXPECT_TRUE(rig.ui.opened.empty());
  ExpectWaiting(rig, At(14, 7, 30));

  rig.clock.now = At(14, 7, 31);
  rig.reception.OnTimer1();
  ASSERT_TRUE(rig.reception.IsReceiving);
  EXPECT_EQ(rig.reception.FaxLast, "14:08 ROMA;4583");
  ASSERT_EQ(tuner.tuned.size(), 2u);
  EXPECT_EQ(tuner.tuned[1].hertz, 4583000u);
}

TEST_F(UnattendedReception, ACaptureThatCannotOpenKeepsTheTimetableWaitingWithOneMessage) {
  ReceptionRig rig(folder.Prefix(), folder / "missing.wav");
  Confirm(rig, {"14:06 ROMA;8146.6", "14:08 ROMA;4583"});
  rig.clock.now = At(14, 5, 31);
  rig.reception.OnTimer1();
  EXPECT_EQ(rig.notifier.messages.size(), 1u);
  ExpectWaiting(rig, At(14, 7, 30));
  for (int i = 0; i < 40; ++i) {
    rig.clock.now = At(14, 5, 32) + i;
    rig.reception.OnTimer1();
  }
  EXPECT_EQ(rig.notifier.messages.size(), 1u);

  rig.clock.now = At(14, 7, 31);
  rig.reception.OnTimer1();
  EXPECT_EQ(rig.notifier.messages.size(), 2u) << "the next entry tries again";
  ExpectWaiting(rig, At(14, 5, 30) + 86400);
  EXPECT_EQ(tuner.tuned.size(), 2u);
}

TEST_F(UnattendedReception, ACaptureThatCannotOpenEndsContinuousReceptionWithOneMessage) {
  ReceptionRig rig(folder.Prefix(), folder / "missing.wav");
  rig.reception.StartContinuous(10, false);
  EXPECT_TRUE(rig.reception.ContRec);
  for (int i = 0; i < 5; ++i) rig.reception.OnTimer1();
  EXPECT_EQ(rig.notifier.messages.size(), 1u);
  EXPECT_FALSE(rig.reception.TimerActive);
  EXPECT_TRUE(rig.reception.Stopped);
  EXPECT_FALSE(rig.ui.tickerRunning);
}

// The capture ending a runner reception before anything arrived ends
// unattended operation, and the tick with it.
TEST_F(UnattendedReception, ARunnerReceptionEndingEmptyEndsUnattendedOperationAndTheTick) {
  ReceptionRig rig(folder.Prefix(), silence);
  Confirm(rig, {"14:06 ROMA;8146.6"});
  rig.clock.now = At(14, 5, 31);
  rig.reception.OnTimer1();
  ASSERT_TRUE(rig.reception.IsReceiving);
  rig.reception.TerminateReception();
  EXPECT_FALSE(rig.reception.TimerActive);
  EXPECT_TRUE(rig.reception.Stopped);
  EXPECT_FALSE(rig.ui.tickerRunning);
  EXPECT_TRUE(rig.reception.AutoScheduleEnabled());
}

TEST_F(UnattendedReception, AManualReceptionWhileTheTimetableWaitsIsSavedAndOpenedAndTheTimetableGoesOn) {
  ReceptionRig rig(folder.Prefix(), fax);
  Confirm(rig, {"18:00 ROMA;8146.6 @I2 @S6"});
  rig.reception.OnFaxReceivefax();
  ASSERT_TRUE(rig.reception.IsReceiving);
  EXPECT_FALSE(rig.reception.AutoScheduleEnabled());
  rig.Drive();
  const std::string name = folder.Prefix() + kManualName;
  EXPECT_EQ(rig.ui.saved, std::vector<std::string>{name});
  EXPECT_EQ(rig.ui.opened, std::vector<std::string>{name});
  ExpectWaiting(rig, At(17, 59, 30));
  EXPECT_TRUE(tuner.tuned.empty());
}

// A stopped timetable leaves its last slot end and markers behind; an
// automatic start by hand takes none of them.
TEST_F(UnattendedReception, AfterTheTimetableIsStoppedAnAutomaticStartIsAnOrdinaryReception) {
  ReceptionRig rig(folder.Prefix(), fax);
  Confirm(rig, {"14:06 ROMA;8146.6 @I2 @S6", "14:07 ROMA;4583 @I2 @S6"});
  rig.clock.now = At(14, 5, 31);
  rig.reception.OnTimer1();
  ASSERT_TRUE(rig.reception.IsReceiving);
  rig.reception.OnFaxStopreceiving();
  rig.ui.saved.clear();
  rig.reception.StopUnattended();
  EXPECT_EQ(rig.settings.Read(keys::TimerOn), "OFF");
  EXPECT_FALSE(rig.reception.TimerActive);
  EXPECT_FALSE(rig.ui.tickerRunning);
  // The entry's markers set the toolbox's index and speed; the user sets
  // them back.
  EXPECT_EQ(rig.reception.decoder.ioc, "288");
  rig.reception.ReadSettings();

  rig.clock.now = At(14, 9, 0);  // well past the last slot's end
  CaptureConfig again;           // the recording from its start
  again.kind = CaptureConfig::Kind::File;
  again.filePath = fax;
  again.paced = false;
  again.closeWaitMs = 0;
  rig.reception.sc.Configure(again);
  rig.reception.OnSchedulerAutostart();
  ASSERT_TRUE(rig.reception.IsReceiving);
  EXPECT_EQ(rig.reception.decoder.ioc, "576");
  EXPECT_EQ(rig.reception.decoder.speed, "120");
  rig.Drive();
  const std::string name = folder.Prefix() + "99998 Tuesday, May 17, 2011 14-09-00.dib";
  ASSERT_EQ(rig.ui.saved, std::vector<std::string>{name});
  EXPECT_EQ(rig.ui.opened, std::vector<std::string>{name});
  const auto picture = ReadSavedPicture(name);
  ASSERT_TRUE(picture);
  EXPECT_GT(picture->Height(), 100);
  EXPECT_FALSE(rig.reception.TimerActive);
}


// "Change Frequency When Noisy": a noisy picture makes the runner try the
// station's other frequencies one after the other, passing the one in use,
// and then the line decoder goes back to the toolbox's frequency.
TEST_F(UnattendedReception, ANoisyTimetableFaxTriesTheStationsOtherFrequencies) {
  siggen::RenderOptions noisy;
  noisy.snrDb = 10.0;
  std::string error;
  ASSERT_TRUE(WriteRecording(siggen::FaxBroadcast(ShortBroadcast(120, 576), TestChart(200)), fax,
                             error, noisy))
      << error;
  folder.Write("freq.txt", "NMC,4346\nNMC,8682\nNMC,12786\nKVM,9982.5\nNMC,17151.2\n");
  CSkedRead database(folder.Prefix());
  ReceptionRig rig(folder.Prefix(), fax);
  rig.reception.SetTuner(&tuner);
  rig.reception.SetStationDatabase(&database);
  ASSERT_TRUE(
      rig.reception.StartTimetable({"14:06 SURFACE^NMC;8682.0 @I5"}, 0.0f, 10, true).started);
  rig.clock.now = At(14, 5, 31);
  rig.reception.OnTimer1();
  ASSERT_TRUE(rig.reception.IsReceiving);
  EXPECT_EQ(rig.reception.decoder.AltSub, 4);
  rig.Drive();

  std::vector<unsigned long> hertz;
  for (const auto& t : tuner.tuned) hertz.push_back(t.hertz);
  EXPECT_EQ(hertz, (std::vector<unsigned long>{8682000, 4346000, 12786000, 17151200}));
  EXPECT_EQ(rig.reception.decoder.wkAltSub, 4);
  EXPECT_GT(tuner.backToSelected, 0);
  EXPECT_EQ(rig.ui.saved.size(), 1u);
}

}  // namespace
