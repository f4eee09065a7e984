#include <gtest/gtest.h>

#include "reception/SignalMeter.h"
#include "reception/StatusText.h"

TEST(StatusText, FieldThreeFollowsTheReceptionMode) {
  ReceptionFlags idle;
  EXPECT_EQ(ReceptionStateText(idle), "Idle");
  ReceptionFlags manual;
  manual.IsReceiving = true;
  EXPECT_EQ(ReceptionStateText(manual), "Receiving");
  ReceptionFlags waiting = manual;
  waiting.AutoStartEngaged = true;
  EXPECT_EQ(ReceptionStateText(waiting), "Waiting");
  waiting.AutoStartReceiving = true;
  EXPECT_EQ(ReceptionStateText(waiting), "AutoStarted");
  ReceptionFlags continuous = waiting;
  continuous.TimerActive = true;
  continuous.ContRec = true;
  EXPECT_EQ(ReceptionStateText(continuous), "AutoContinous");
}

TEST(StatusText, UnattendedShowsThePendingStartOrLastFax) {
  ReceptionFlags f;
  f.TimerActive = true;
  f.NewTimerActive = true;
  std::tm t{};
  t.tm_year = 2026 - 1900;
  t.tm_mon = 11;
  t.tm_mday = 15;
  t.tm_hour = 7;
  t.tm_min = 5;
  t.tm_sec = 3;
  t.tm_isdst = -1;
  f.NewStartTime = mktime(&t);
  EXPECT_EQ(ReceptionStateText(f), "7:5:3");
  t.tm_year = 1999 - 1900;
  f.NewStartTime = mktime(&t);
  EXPECT_EQ(ReceptionStateText(f), "LastFax");
  EXPECT_EQ(StatusDialog(f, "576").nextFax, "LastFax");
}

TEST(StatusText, DialogTexts) {
  ReceptionFlags f;
  StatusDialogTexts idle = StatusDialog(f, "576");
  EXPECT_EQ(idle.connection, "IDLE");
  EXPECT_EQ(idle.autostart, "Idle");
  EXPECT_EQ(idle.timer, "Idle");
  EXPECT_EQ(idle.nextFax, "Normal Receive");
  EXPECT_EQ(idle.bufferSize, "28 Minutes");
  EXPECT_EQ(idle.demodulator, "Standard");
  EXPECT_EQ(StatusDialog(f, "288").bufferSize, "19 Minutes");
  f.Enhanced = true;
  EXPECT_EQ(StatusDialog(f, "576").demodulator, "Enhanced");
  f.IsReceiving = f.AutoStartEngaged = true;
  EXPECT_EQ(StatusDialog(f, "576").autostart, "Waiting For Fax");
  EXPECT_EQ(StatusDialog(f, "576").connection, "Connected");
  f.FaxTuning = "1500/2300 Hz";
  EXPECT_EQ(StatusDialog(f, "576").demodulator, "Enhanced, 1500/2300 Hz");
  f.Enhanced = false;  // the choice changed during the reception
  EXPECT_EQ(StatusDialog(f, "576").demodulator, "Standard");
}

TEST(SignalMeter, ParsesTheStrengthAfterLineFeedI1) {
  EXPECT_EQ(ParseSignalReply("xx\nI17F"), 430);
  EXPECT_EQ(ParseSignalReply("\nI129\r\n"), 0);
  EXPECT_EQ(ParseSignalReply("\nI12A"), 5);
  EXPECT_FALSE(ParseSignalReply("I17F"));      // too short
  EXPECT_FALSE(ParseSignalReply("abc I17F"));  // no line feed before I1
  EXPECT_EQ(ParseSignalReply("\nI1ZZ"), 0);    // no digits: counted as 0
  EXPECT_EQ(ParseSignalReply("\nI1Z9"), 0);    // 0x09
  EXPECT_EQ(ParseSignalReply("\nI17Z"), 355);  // 0x70
  EXPECT_FALSE(ParseSignalReply("\nI1"));
}

TEST(SignalMeter, BarLengths) {
  struct Case {
    int sig;
    std::size_t bars;
  } cases[] = {{0, 1}, {1, 1}, {2, 2}, {9, 2}, {10, 3}, {119, 13}, {120, 15}, {430, 15}};
  for (const auto& c : cases) EXPECT_EQ(SignalBar(c.sig).size(), c.bars) << c.sig;
}
