// The timetable runner on its own, against a clock the test sets: when each
// entry starts, on which frequency, for how long, and what happens when a
// reception overruns, cannot start or ends early.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunnerFakes.h"
#include "SkedFixture.h"
#include "common/Text.h"

namespace {

constexpr int kTickMs = 1500;

class RunnerTest : public testing::Test {
 protected:
  RunnerTest() {
    runner.SetTuner(&tuner);
    reception.Watch(runner);
  }

  // The system clock at true local time `text`, with the clock error set.
  void At(const std::string& text) { system.now = LocalInstant(text) + timeErr; }
  std::time_t TrueNow() const { return system.now - timeErr; }

  RunnerActivation Confirm(const std::vector<std::string>& entries, int duration = 0) {
    runner.SetDuration(duration, false);
    return runner.StartTimetable(entries, OffsetAt(TrueNow()));
  }

  // Ticks every 1.5 s until `count` receptions have started or `days` have
  // passed; each reception ends, complete, at the tick after its start.
  void RunUntilStarts(std::size_t count, int days = 3) {
    const std::time_t base = system.now;
    for (long long ms = 0; reception.starts.size() < count && ms < days * 86400000LL;
         ms += kTickMs) {
      system.now = base + static_cast<std::time_t>(ms / 1000);
      if (reception.receiving)
        reception.End(runner, true);
      else
        reception.Tick(runner);
    }
  }

  // The true time at which start `i` was made, as local text.
  std::string StartedAt(std::size_t i) const {
    return LocalText(reception.starts.at(i).at - timeErr);
  }

  long timeErr = 0;
  SetClock system;
  RecordingTuner tuner;
  RecordingReception reception{system, tuner};
  TimetableRunner runner{system, reception};
};

// ---------------------------------------------------------------------------
// Worked examples and one row for each fault the runner mends, each run with
// the system clock right, 90 s fast and 90 s slow.

struct ExpectedStart {
  const char* entry;
  const char* start;    // true local time of the start, to the tick
  const char* slotEnd;  // when it stops waiting for a start tone
  unsigned long hertz;  // 0: not tuned
  const char* shown;
};

struct Example {
  const char* what;
  const char* zone;
  long timeErr;  // added to the run's own
  const char* programStart;
  std::vector<std::string> before;  // confirmed at the program's start, stopped at confirmation
  std::vector<std::string> entries;
  const char* confirmAt;
  int duration;
  int activeDuration;
  std::vector<ExpectedStart> starts;
};

const std::vector<std::string> kRoma = {"09:00 ROMA;4583.0 @I5", "12:00 ROMA;8146.6 @I5",
                                        "15:00 ROMA;2054.2 @I2"};

const Example kExamples[] = {
    {"the day's run: confirmed at 10:30, the 12:00 entry comes first",
     "UTC", 0, "2024-05-06 08:00:00", {}, kRoma, "2024-05-06 10:30:00", 0, 45,
     {{"12:00 ROMA;8146.6 @I5", "2024-05-06 11:59:30", "2024-05-06 14:59:00", 8146600, "8146.6"},
      {"15:00 ROMA;2054.2 @I2", "2024-05-06 14:59:30", "2024-05-07 08:59:00", 2054200, "2054.2"},
      {"09:00 ROMA;4583.0 @I5", "2024-05-07 08:59:30", "2024-05-07 11:59:00", 4583000, "4583.0"}}},
    {"a duration of 20 minutes lets each reception last 30",
     "UTC", 0, "2024-05-06 08:00:00", {}, {"12:00 ROMA;8146.6 @I5"}, "2024-05-06 11:00:00", 20, 30,
     {{"12:00 ROMA;8146.6 @I5", "2024-05-06 11:59:30", "2024-05-07 11:59:00", 8146600, "8146.6"}}},
    {"00:10 confirmed at 23:50 starts at 00:09:30 the next day",
     "UTC", 0, "2024-05-06 20:00:00", {}, {"00:10 ROMA;8146.6"}, "2024-05-06 23:50:00", 0, 45,
     {{"00:10 ROMA;8146.6", "2024-05-07 00:09:30", "2024-05-08 00:09:00", 8146600, "8146.6"}}},
    // Faults, each of which the runner used to get wrong.
    {"one entry: the next start is the next day's, not the slot just started",
     "UTC", 0, "2024-05-06 08:00:00", {}, {"12:00 ROMA;8146.6"}, "2024-05-06 11:00:00", 0, 45,
     {{"12:00 ROMA;8146.6", "2024-05-06 11:59:30", "2024-05-07 11:59:00", 8146600, "8146.6"},
      {"12:00 ROMA;8146.6", "2024-05-07 11:59:30", "2024-05-08 11:59:00", 8146600, "8146.6"}}},
    {"entries at one time: the first is received once a day",
     "UTC", 0, "2024-05-06 08:00:00", {}, {"12:00 ROMA;8146.6", "12:00 OTHER;4583"},
     "2024-05-06 11:00:00", 0, 45,
     {{"12:00 ROMA;8146.6", "2024-05-06 11:59:30", "2024-05-07 11:59:00", 8146600, "8146.6"},
      {"12:00 ROMA;8146.6", "2024-05-07 11:59:30", "2024-05-08 11:59:00", 8146600, "8146.6"}}},
    {"an entry already past when confirmed waits for tomorrow",
     "UTC", 0, "2024-05-06 08:00:00", {}, {"09:00 ROMA;8146.6"}, "2024-05-06 10:30:00", 0, 45,
     {{"09:00 ROMA;8146.6", "2024-05-07 08:59:30", "2024-05-08 08:59:00", 8146600, "8146.6"}}},
    {"after a stop, a new timetable starts from now, not from the old pending start",
     "UTC", 0, "2024-05-06 10:00:00", {"09:00 ROMA;4583"}, {"17:00 ROMA;8146.6", "18:00 ROMA;4583"},
     "2024-05-06 16:05:00", 0, 45,
     {{"17:00 ROMA;8146.6", "2024-05-06 16:59:30", "2024-05-06 17:59:00", 8146600, "8146.6"},
      {"18:00 ROMA;4583", "2024-05-06 17:59:30", "2024-05-07 16:59:00", 4583000, "4583.0"}}},
    {"entries out of time order run in time order",
     "UTC", 0, "2024-05-06 08:00:00", {}, {kRoma[2], kRoma[0], kRoma[1]}, "2024-05-06 10:30:00",
     0, 45,
     {{"12:00 ROMA;8146.6 @I5", "2024-05-06 11:59:30", "2024-05-06 14:59:00", 8146600, "8146.6"},
      {"15:00 ROMA;2054.2 @I2", "2024-05-06 14:59:30", "2024-05-07 08:59:00", 2054200, "2054.2"},
      {"09:00 ROMA;4583.0 @I5", "2024-05-07 08:59:30", "2024-05-07 11:59:00", 4583000, "4583.0"}}},
    {"a clock 60 s slow starts on true time, not 30 s late",
     "UTC", -60, "2024-05-06 08:00:00", {}, {"12:00 ROMA;8146.6"}, "2024-05-06 11:00:00", 0, 45,
     {{"12:00 ROMA;8146.6", "2024-05-06 11:59:30", "2024-05-07 11:59:00", 8146600, "8146.6"}}},
    {"a clock an hour slow keeps this evening's entry this evening",
     "UTC", -3600, "2024-05-06 20:00:00", {}, {"23:30 ROMA;8146.6"}, "2024-05-06 23:10:00", 0, 45,
     {{"23:30 ROMA;8146.6", "2024-05-06 23:29:30", "2024-05-07 23:29:00", 8146600, "8146.6"}}},
    {"spring forward: the entry keeps its UTC time",
     "Europe/Berlin", 0, "2024-03-30 09:00:00", {}, {"10:00 ROMA;8146.6"}, "2024-03-30 09:30:00",
     0, 45,
     {{"10:00 ROMA;8146.6", "2024-03-30 09:59:30", "2024-03-31 10:59:00", 8146600, "8146.6"},
      {"10:00 ROMA;8146.6", "2024-03-31 10:59:30", "2024-04-01 10:59:00", 8146600, "8146.6"}}},
    {"fall back: the entry keeps its UTC time",
     "Europe/Berlin", 0, "2024-10-26 09:00:00", {}, {"10:00 ROMA;8146.6"}, "2024-10-26 09:30:00",
     0, 45,
     {{"10:00 ROMA;8146.6", "2024-10-26 09:59:30", "2024-10-27 08:59:00", 8146600, "8146.6"},
      {"10:00 ROMA;8146.6", "2024-10-27 08:59:30", "2024-10-28 08:59:00", 8146600, "8146.6"}}},
    {"entries without a frequency start on time, untuned",
     "UTC", 0, "2024-05-06 08:00:00", {},
     {"12:00 ROMA", "13:00 ROMA;-5", "14:00 ROMA;4294967", "15:00 ROMA;abc"},
     "2024-05-06 11:00:00", 0, 45,
     {{"12:00 ROMA", "2024-05-06 11:59:30", "2024-05-06 12:59:00", 0, ""},
      {"13:00 ROMA;-5", "2024-05-06 12:59:30", "2024-05-06 13:59:00", 0, ""},
      {"14:00 ROMA;4294967", "2024-05-06 13:59:30", "2024-05-06 14:59:00", 0, ""},
      {"15:00 ROMA;abc", "2024-05-06 14:59:30", "2024-05-07 11:59:00", 0, ""}}},
};

void PrintTo(const Example& example, std::ostream* out) { *out << example.what; }

class RunnerExample : public RunnerTest,
                      public testing::WithParamInterface<std::tuple<Example, long>> {};

TEST_P(RunnerExample, StartsEachEntryAtItsTimeOnItsFrequency) {
  const auto& [example, clockError] = GetParam();
  ScopedZone zone(example.zone);
  timeErr = example.timeErr + clockError;
  runner.SetTimeErr(timeErr);
  At(example.programStart);
  if (!example.before.empty()) {
    ASSERT_TRUE(Confirm(example.before).started);
  }
  At(example.confirmAt);
  if (!example.before.empty()) runner.Stop();
  ASSERT_TRUE(Confirm(example.entries, example.duration).started);
  RunUntilStarts(example.starts.size());

  ASSERT_EQ(reception.starts.size(), example.starts.size());
  std::size_t tunings = 0;
  for (std::size_t i = 0; i < example.starts.size(); ++i) {
    const ExpectedStart& expected = example.starts[i];
    const RecordingReception::Start& start = reception.starts[i];
    SCOPED_TRACE(expected.start);
    const std::time_t late = start.at - timeErr - LocalInstant(expected.start);
    EXPECT_TRUE(late > 0 && late <= 2) << StartedAt(i);
    EXPECT_EQ(start.entry, expected.entry);
    EXPECT_EQ(LocalText(start.slotEnd), expected.slotEnd);
    EXPECT_EQ(start.duration, example.activeDuration);
    if (expected.hertz == 0) {
      EXPECT_EQ(start.tunings, tunings);
      continue;
    }
    ASSERT_EQ(start.tunings, tunings + 1);
    tunings = start.tunings;
    EXPECT_EQ(tuner.tuned[tunings - 1].hertz, expected.hertz);
    EXPECT_EQ(tuner.tuned[tunings - 1].shown, expected.shown);
  }
  EXPECT_EQ(tuner.bfoSent, static_cast<int>(tunings));
}

INSTANTIATE_TEST_SUITE_P(ClockErrors, RunnerExample,
                         testing::Combine(testing::ValuesIn(kExamples),
                                          testing::Values(0L, 90L, -90L)));

// ---------------------------------------------------------------------------

TEST_F(RunnerTest, AnEmptyTimetableIsRefusedAndUnattendedOperationStaysOff) {
  At("2024-05-06 10:00:00");
  for (const std::vector<std::string>& entries :
       {std::vector<std::string>{}, std::vector<std::string>{"no time here;8146.6", "9:00 X;1"}}) {
    const RunnerActivation result = Confirm(entries);
    EXPECT_FALSE(result.started);
    EXPECT_NE(result.message.find("no entry with a time"), std::string::npos) << result.message;
    EXPECT_FALSE(runner.TimerActive);
    EXPECT_FALSE(runner.NewTimerActive);
    EXPECT_FALSE(reception.tickerRunning);
  }
  RunUntilStarts(1, 2);
  EXPECT_TRUE(reception.starts.empty());
  EXPECT_TRUE(tuner.tuned.empty());
}

TEST_F(RunnerTest, TheUserIsToldWhichEntriesAreNotReceived) {
  At("2024-05-06 10:00:00");
  std::vector<std::string> entries = {"12:00 FIRST;8146.6", "no time", "12:00 SECOND;4583"};
  const RunnerActivation some = Confirm(entries);
  EXPECT_TRUE(some.started);
  EXPECT_NE(some.message.find("12:00 SECOND;4583"), std::string::npos) << some.message;
  EXPECT_NE(some.message.find("no time"), std::string::npos) << some.message;
  EXPECT_EQ(some.message.find("FIRST"), std::string::npos) << some.message;

  std::vector<std::string> many;
  for (int i = 0; i < 205; ++i) many.push_back(Format("%02d:%02d E%d", i / 60 % 24, i % 60, i));
  const RunnerActivation cut = Confirm(many);
  EXPECT_TRUE(cut.started);
  EXPECT_NE(cut.message.find("205"), std::string::npos) << cut.message;
  EXPECT_EQ(runner.NewTimerCount, 200);
  EXPECT_EQ(runner.NewTimerList.back().text, "03:19 E199");

  EXPECT_EQ(Confirm({"12:00 ONLY;8146.6"}).message, "");
}

// A reception that runs on for days skips every slot it covers, and the
// skipping ends with the pending start ahead, within a day.
TEST_F(RunnerTest, AReceptionOverrunningEverySlotSkipsThemAndTheNextStartLiesAhead) {
  struct Case {
    std::vector<std::string> entries;
    int hours;  // how long the reception runs
  } cases[] = {{{"12:00 ONE"}, 25}, {{"12:00 ONE"}, 50}, {{"12:00 A", "12:00 B", "12:00 C"}, 50},
               {{"11:00 A", "13:00 B", "20:00 C"}, 26}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hours);
    reception.skips.clear();
    At("2024-05-06 10:00:00");
    ASSERT_TRUE(Confirm(c.entries).started);
    RunUntilStarts(reception.starts.size() + 1);
    ASSERT_TRUE(reception.receiving);
    system.now += c.hours * 3600;
    reception.End(runner, true);
    EXPECT_TRUE(runner.TimerActive);
    EXPECT_FALSE(reception.stopped);
    EXPECT_GT(runner.NewStartTime, TrueNow());
    EXPECT_LE(runner.NewStartTime - TrueNow(), 86400);
    EXPECT_FALSE(reception.skips.empty());
    for (const auto& skip : reception.skips) EXPECT_LT(skip.start, TrueNow());
  }
}

TEST_F(RunnerTest, AReceptionThatEndsBeforeItsFirstRowsEndsUnattendedOperation) {
  At("2024-05-06 10:00:00");
  ASSERT_TRUE(Confirm({"10:30 ROMA;8146.6"}).started);
  RunUntilStarts(1);
  ASSERT_TRUE(reception.receiving);
  reception.End(runner, false);
  EXPECT_FALSE(runner.TimerActive);
  EXPECT_TRUE(reception.stopped);
  EXPECT_TRUE(runner.NewTimerActive);  // the timetable is kept for the next start
}

TEST_F(RunnerTest, ACaptureThatCannotOpenKeepsATimetableWaitingForItsNextEntry) {
  At("2024-05-06 10:00:00");
  ASSERT_TRUE(Confirm({"10:30 A;8146.6", "11:00 B;4583"}).started);
  reception.captureOpens = false;
  system.now = LocalInstant("2024-05-06 10:29:40");
  reception.Tick(runner);
  EXPECT_TRUE(runner.TimerActive);
  EXPECT_FALSE(runner.TimerCapture);
  EXPECT_TRUE(reception.tickerRunning);
  EXPECT_EQ(runner.FaxDesc, "11:00 B;4583");
  reception.captureOpens = true;
  RunUntilStarts(1);
  ASSERT_EQ(reception.starts.size(), 1u);
  EXPECT_EQ(reception.starts[0].entry, "11:00 B;4583");
  EXPECT_EQ(StartedAt(0).substr(11, 5), "10:59");
}

TEST_F(RunnerTest, ACaptureThatCannotOpenEndsContinuousReception) {
  At("2024-05-06 10:00:00");
  runner.SetDuration(10, false);
  runner.StartContinuous();
  reception.captureOpens = false;
  reception.Tick(runner);
  EXPECT_FALSE(runner.TimerActive);
  EXPECT_FALSE(runner.TimerCapture);
  EXPECT_TRUE(reception.stopped);
  EXPECT_FALSE(reception.tickerRunning);
}

TEST_F(RunnerTest, ContinuousReceptionStartsOneAfterAnother) {
  At("2024-05-06 10:00:00");
  runner.SetDuration(7, false);
  runner.StartContinuous();
  EXPECT_TRUE(reception.tickerRunning);
  RunUntilStarts(3, 1);
  ASSERT_EQ(reception.starts.size(), 3u);
  for (const auto& start : reception.starts) EXPECT_EQ(start.duration, 10);
  EXPECT_EQ(reception.starts[2].at - reception.starts[0].at, 6);  // every other tick
  EXPECT_TRUE(tuner.tuned.empty());
}

TEST_F(RunnerTest, StoppingEndsUnattendedOperationAndKeepsTheTimetable) {
  At("2024-05-06 10:00:00");
  ASSERT_TRUE(Confirm(kRoma).started);
  runner.Stop();
  EXPECT_FALSE(runner.TimerActive);
  EXPECT_TRUE(reception.stopped);
  EXPECT_TRUE(runner.NewTimerActive);
  EXPECT_EQ(runner.NewTimerCount, 3);
  system.now = LocalInstant("2024-05-06 12:30:00");
  reception.Tick(runner);
  runner.Step();  // even a stray step starts nothing
  EXPECT_TRUE(reception.starts.empty());
}

TEST_F(RunnerTest, WithoutAReceiverReceptionsStartOnTimeAndNothingIsTuned) {
  tuner.active = false;
  At("2024-05-06 10:30:00");
  ASSERT_TRUE(Confirm(kRoma).started);
  RunUntilStarts(2);
  ASSERT_EQ(reception.starts.size(), 2u);
  EXPECT_EQ(StartedAt(0).substr(11, 5), "11:59");
  EXPECT_EQ(StartedAt(1).substr(11, 5), "14:59");
  EXPECT_TRUE(tuner.tuned.empty());
  EXPECT_EQ(tuner.bfoSent, 0);
  runner.TryAnotherFreq();
  runner.SetFreq();
  EXPECT_TRUE(tuner.tuned.empty());
  EXPECT_EQ(tuner.backToSelected, 0);
}

// ---------------------------------------------------------------------------
// "Change Frequency When Noisy"

class OtherFrequencies : public RunnerTest {
 protected:
  OtherFrequencies() { runner.SetStationDatabase(&database.reader); }

  // Starts the entry `entry` and returns the hertz each trial tunes.
  std::vector<unsigned long> Trials(const std::string& entry, int trials) {
    At("2024-05-06 10:00:00");
    EXPECT_TRUE(Confirm({entry}).started);
    RunUntilStarts(1);
    const std::size_t before = tuner.tuned.size();
    for (int i = 0; i < trials; ++i) runner.TryAnotherFreq();
    std::vector<unsigned long> hertz;
    for (std::size_t i = before; i < tuner.tuned.size(); ++i) hertz.push_back(tuner.tuned[i].hertz);
    return hertz;
  }

  SkedFolder database;
};

TEST_F(OtherFrequencies, EachTrialTunesTheStationsNextFrequencyPassingTheOneInUse) {
  database.Write("freq.txt", "NMC,4346\r\nNMC,8682\r\nKVM,9982.5\r\nNMC,12786\nNMC,17151.2\nNMC,0\n");
  const auto hertz = Trials("11:30 SURFACE ANALYSIS^NMC;8682.0 @I5", 6);
  EXPECT_EQ(hertz, (std::vector<unsigned long>{4346000, 12786000, 17151200}));
  EXPECT_EQ(runner.AltSub, 5);
  EXPECT_EQ(runner.wkAltSub, runner.AltSub);
  EXPECT_EQ(tuner.tuned.back().shown, "17151.2");
}

TEST_F(OtherFrequencies, AtMostTenAreTried) {
  std::string lines;
  for (int i = 1; i <= 12; ++i) lines += Format("NMC,%d000\n", i);
  database.Write("freq.txt", lines);
  EXPECT_EQ(Trials("11:30 X^NMC;500", 20).size(), 10u);
  EXPECT_EQ(runner.AltSub, 10);
  EXPECT_EQ(runner.HoldAltFreq[9], "NMC,10000\n");
}

TEST_F(OtherFrequencies, AnEntryWithoutAStationHasNone) {
  database.Write("freq.txt", "NMC,4346\n");
  EXPECT_TRUE(Trials("11:30 ROMA;8146.6", 3).empty());
  EXPECT_EQ(runner.AltSub, 0);
}

TEST_F(OtherFrequencies, GoingBackTunesTheSelectedFrequency) {
  runner.SetFreq();
  EXPECT_EQ(tuner.backToSelected, 1);
}

}  // namespace
