#include <gtest/gtest.h>
#include <wx/frame.h>

#include "GuiSupport.h"
#include "app/Ids.h"
#include "app/Ticker.h"

TEST(Ticker, EachTickRunsWithTheTimerStoppedThenRestartsIt) {
  wxFrame frame(nullptr, wxID_ANY, "ticks");
  Ticker ticker(&frame);
  int ticks = 0;
  bool alwaysStopped = true;
  frame.Bind(
      wxEVT_UPDATE_UI,
      [&](wxUpdateUIEvent&) {
        ++ticks;
        alwaysStopped = alwaysStopped && !ticker.IsRunning();
        ticker.interval = 30 + ticks;  // the next tick picks the new period up
      },
      ID_TICK);
  ticker.interval = 20;
  ticker.Start(20, wxTIMER_CONTINUOUS);
  ASSERT_TRUE(RunEventsUntil([&] { return ticks >= 3; }, 5000));
  EXPECT_TRUE(alwaysStopped);
  EXPECT_TRUE(ticker.IsRunning());
  EXPECT_EQ(ticker.GetInterval(), 30 + ticks);
  EXPECT_FALSE(ticker.IsOneShot());
  ticker.Stop();
}

TEST(Ticker, OtherUpdateEventsAreNotTicks) {
  wxFrame frame(nullptr, wxID_ANY, "ticks");
  Ticker ticker(&frame);
  int ticks = 0;
  frame.Bind(
      wxEVT_UPDATE_UI, [&](wxUpdateUIEvent&) { ++ticks; }, ID_TICK);
  wxUpdateUIEvent other(ID_TICK + 1);
  frame.GetEventHandler()->ProcessEvent(other);
  EXPECT_EQ(ticks, 0);
  ticker.Notify();
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(ticker.GetInterval(), 1000);
  ticker.Stop();
}
