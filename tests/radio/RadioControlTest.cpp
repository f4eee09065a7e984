// The radio controls' logic against a controller on a recording line: what
// each tuning bar, menu and "Set Radio" action sends to an IC-PCR1000 and
// what it shows and stores.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeRadio.h"
#include "radio/FrequencyText.h"
#include "radio/RadioControl.h"
#include "radio/RadioWorker.h"

namespace {

struct Station {
  explicit Station(const std::string& type = "IC-PCR1000") {
    profile.Write(keys::RadioType, type);
    profile.Write(keys::RadioComport, "/dev/ttyUSB0");
    settings.Write(keys::RadioBFO, "-2000");
    settings.Write(keys::RadioFrequency, "8456.0");
  }
  // Everything written since the last call (control bytes escaped), once
  // the worker is idle.
  Log Sent() {
    worker.Drain();
    Log sent;
    for (const std::string& entry : log) {
      if (entry.rfind("write ", 0) == 0) sent.push_back(entry.substr(6));
    }
    log.clear();
    return sent;
  }
  void Start() {
    ASSERT_TRUE(control.StartUp(true, profile.Read(keys::RadioType)));
    Sent();
  }

  MemorySettings profile, settings;
  Log log;
  FakePort line{log};
  RecordingWait wait{log};
  RecordingNotifier messages, status;
  CRadio radio{profile, RadioLinks{line, wait, messages, status, {}}};
  RadioWorker worker{radio};
  RadioControl control{settings, worker};
};

using Lines = Log;

}  // namespace

TEST(KilohertzText, ReadsAsAtofAndRoundsToTheHertz) {
  const struct {
    const char* text;
    long long hertz;
  } cases[] = {{"8456.1", 8456100},  {"128.4", 128400},   {" 10.0000", 10000},
               {"8682.5\r", 8682500}, {"-5", -5000},       {"+7.5", 7500},
               {"1e3", 1000000},      {"16976kHz", 16976000}, {"abc", 0},
               {"", 0},               {"-", 0},           {".5", 500},
               {"3.", 3000}};
  for (const auto& c : cases) EXPECT_EQ(KilohertzToHertz(c.text), c.hertz) << c.text;
}

TEST(KilohertzText, FixedTextIsPrintfFixedInTheCLocale) {
  EXPECT_EQ(FixedText(8456.1, 1, 5), "8456.1");
  EXPECT_EQ(FixedText(10.0, 1, 5), " 10.0");
  EXPECT_EQ(FixedText(8455.0, 1, 3), "8455.0");
  EXPECT_EQ(FixedText(-0.25, 2), "-0.25");
  EXPECT_EQ(FixedText(1.0e20, 0), "100000000000000000000");
}

TEST(RadioControl, StartUpSwitchesOnAndTunesTheStoredFrequencyRounded) {
  Station s;
  s.settings.Write(keys::RadioFrequency, "8456.1");
  ASSERT_TRUE(s.control.StartUp(true, "IC-PCR1000"));
  EXPECT_TRUE(s.control.RadioOn);
  const Lines sent = s.Sent();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back(), "K00008454100010000\\r\\n");
  EXPECT_TRUE(s.radio.powerOn);
  EXPECT_EQ(s.radio.bfoOffset, -2000);
}

TEST(RadioControl, StartUpNeedsAConfiguredReceiverThatOpens) {
  Station absent;
  EXPECT_FALSE(absent.control.StartUp(false, "IC-PCR1000"));
  EXPECT_TRUE(absent.Sent().empty());

  Station busy;
  busy.line.failOpen = true;
  EXPECT_FALSE(busy.control.StartUp(true, "IC-PCR1000"));
  EXPECT_FALSE(busy.control.RadioOn);
  EXPECT_TRUE(busy.Sent().empty());
}

TEST(RadioControl, StepsTuneAndStoreOnlyWhileTheReceiverIsOn) {
  Station on;
  on.Start();
  EXPECT_EQ(on.control.Step(0.1), "8456.1");
  EXPECT_EQ(on.Sent(), Lines{"K00008454100010000\\r\\n"});
  EXPECT_EQ(on.settings.Read(keys::RadioFrequency), "8456.1");
  EXPECT_EQ(on.control.Step(1.0), "8457.1");
  EXPECT_EQ(on.settings.Read(keys::RadioFrequency), "8457.1");

  // Off: the display moves one step from the stored value and stays there.
  Station off;
  EXPECT_EQ(off.control.Step(-1.0), "8455.0");
  EXPECT_EQ(off.control.Step(-1.0), "8455.0");
  EXPECT_EQ(off.settings.Read(keys::RadioFrequency), "8456.0");
  EXPECT_TRUE(off.Sent().empty());
}

TEST(RadioControl, PickedFrequencyIsShownAsListedAndStoredWithOneDecimal) {
  Station s;
  s.Start();
  EXPECT_EQ(s.control.PickFrequency("12750.0"), "12750.0");
  EXPECT_EQ(s.Sent(), Lines{"K00012748000010000\\r\\n"});
  EXPECT_EQ(s.control.PickFrequency("128.4"), "128.4");
  EXPECT_EQ(s.Sent(), Lines{"K00000126400010000\\r\\n"});
  EXPECT_EQ(s.settings.Read(keys::RadioFrequency), "128.4");
}

TEST(RadioControl, EveryOffsetKeystrokeIsStoredAndRetunes) {
  Station s;
  s.Start();
  for (const char* typed : {"-", "-1", "-15", "-150"}) s.control.ChangeOffset(typed);
  EXPECT_EQ(s.Sent(), (Lines{"K00008456000010000\\r\\n", "K00008455999010000\\r\\n",
                             "K00008455985010000\\r\\n", "K00008455850010000\\r\\n"}));
  EXPECT_EQ(s.settings.Read(keys::RadioBFO), "-150");
}

TEST(RadioControl, VolumeStepsFollowTheirTableAndStopAtTheEnds) {
  Station up;
  up.Start();  // the volume step is 20 once the receiver is open
  Lines expected;
  for (const char* level : {"E6", "FF", "FF", "FF", "FF"}) {  // 23, 26, 29, 30, 30
    up.control.VolumeUp();
    expected.push_back(std::string("J40") + level + "\\r\\n");
  }
  EXPECT_EQ(up.Sent(), expected);
  EXPECT_EQ(up.radio.Volume, 30);

  Station down;
  down.Start();
  expected.clear();
  for (const char* level : {"96", "64", "32", "00", "00"}) {  // 15, 10, 5, 0, 0
    down.control.VolumeDown();
    expected.push_back(std::string("J40") + level + "\\r\\n");
  }
  EXPECT_EQ(down.Sent(), expected);
  EXPECT_EQ(down.radio.Volume, 0);
}

TEST(RadioControl, AttenuatorToggles) {
  Station s;
  s.Start();
  s.control.ToggleAttenuator();
  s.control.ToggleAttenuator();
  EXPECT_EQ(s.Sent(), (Lines{"J4701\\r\\n", "J4700\\r\\n"}));
}

TEST(RadioControl, PowerOffSwitchesOffAndOnReopens) {
  Station s;
  s.Start();
  s.control.TogglePower();
  EXPECT_EQ(s.Sent(), (Lines{"H100\\r\\n", "H100\\r\\n"}));
  EXPECT_FALSE(s.radio.powerOn);
  s.control.TogglePower();
  const Lines sent = s.Sent();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.front(), "H101\\r\\nG300\\r\\nH1?\\r\\n");
  EXPECT_TRUE(s.radio.powerOn);
}

TEST(RadioControl, PowerStaysOffWhenTheReceiverCannotBeOpened) {
  Station s("LOWE HF150");
  s.line.failOpen = true;
  s.control.TogglePower();
  s.Sent();
  EXPECT_FALSE(s.radio.powerOn);
}

TEST(RadioControl, SetRadioSendsAttenuatorOffsetAndFrequency) {
  Station s;
  s.Start();
  s.control.ApplySetRadio({true, -1000, "8456.0"});
  EXPECT_EQ(s.Sent(), (Lines{"J4701\\r\\n", "K00008455000010000\\r\\n"}));
  EXPECT_EQ(s.settings.Read(keys::RadioFrequency), "8456.0");
  EXPECT_EQ(s.radio.bfoOffset, -1000);
}

TEST(RadioControl, SignalPollHandsOnTheLastReply) {
  Station s;
  s.Start();
  std::string reply = "none";
  s.line.replies.push_back("\nI17F");
  s.control.PollSignal([&reply](const std::string& r) { reply = r; });
  EXPECT_EQ(s.Sent(), Lines{"I1?\\r\\n"});
  EXPECT_EQ(reply, "\nI17F");
}
