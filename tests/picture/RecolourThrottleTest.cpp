#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "picture/RecolourThrottle.h"

namespace picture {
namespace {

class FakeClock : public IMillisecondClock {
 public:
  int64_t NowMs() const override { return now; }
  int64_t now = 1000;
};

class Throttle : public testing::Test {
 protected:
  FakeClock clock;
  RecolourThrottle throttle{clock};
};

TEST_F(Throttle, NothingPendingIsNeverDue) {
  throttle.Restart();
  clock.now += 10000;
  EXPECT_FALSE(throttle.TakeDue());
  EXPECT_EQ(throttle.MsUntilDue(), std::nullopt);
}

TEST_F(Throttle, AChangeWaitsForTheIntervalSinceTheLastRecolour) {
  throttle.Restart();  // the editor shown at 1000
  clock.now = 1100;
  throttle.MarkPending();
  EXPECT_EQ(throttle.MsUntilDue(), 400);
  EXPECT_FALSE(throttle.TakeDue());
  clock.now = 1499;
  EXPECT_FALSE(throttle.TakeDue());
  EXPECT_EQ(throttle.MsUntilDue(), 1);
  clock.now = 1500;
  EXPECT_TRUE(throttle.TakeDue());
  EXPECT_FALSE(throttle.Pending());
  EXPECT_FALSE(throttle.TakeDue());
}

TEST_F(Throttle, TwoChangesWithinTheIntervalRecolourOnce) {
  throttle.Restart();
  clock.now = 1600;
  throttle.MarkPending();
  EXPECT_TRUE(throttle.TakeDue());  // a long pause before: at once
  clock.now = 1650;
  throttle.MarkPending();
  clock.now = 1700;
  throttle.MarkPending();
  EXPECT_FALSE(throttle.TakeDue());
  EXPECT_EQ(throttle.MsUntilDue(), 400);
  clock.now = 2100;
  EXPECT_TRUE(throttle.TakeDue());
  EXPECT_FALSE(throttle.TakeDue());
}

TEST_F(Throttle, AClockGoingBackDoesNotHoldAChange) {
  throttle.Restart();
  clock.now = 500;
  throttle.MarkPending();
  EXPECT_EQ(throttle.MsUntilDue(), 0);
  EXPECT_TRUE(throttle.TakeDue());
}

TEST_F(Throttle, WithoutRestartAChangeIsDueAtOnce) {
  throttle.MarkPending();
  EXPECT_TRUE(throttle.TakeDue());
}

// A slider dragged for two seconds with a change every `stepMs`, served as
// the dialog serves it: an idle offer after each change and a one-shot timer
// for MsUntilDue(). Recolours are at least 500 ms apart, and the last change
// reaches the picture within 500 ms although no event follows it.
TEST_F(Throttle, ADraggedSliderRecoloursAtMostTwicePerSecondAndEndsUpToDate) {
  for (int64_t stepMs : {1, 20, 130, 499, 501}) {
    SCOPED_TRACE(stepMs);
    clock.now = 0;
    throttle.Restart();
    std::vector<int64_t> recolours;
    std::optional<int64_t> timerAt;
    auto serve = [&] {
      if (throttle.TakeDue()) recolours.push_back(clock.now);
      if (auto wait = throttle.MsUntilDue()) timerAt = clock.now + *wait;
    };
    int64_t lastChange = 0;
    for (int64_t t = 0; t <= 2000; t += stepMs) {
      while (timerAt && *timerAt <= t) {  // the timer fires before this change
        clock.now = *timerAt;
        timerAt.reset();
        serve();
      }
      clock.now = t;
      throttle.MarkPending();
      lastChange = t;
      serve();
    }
    while (timerAt) {
      clock.now = *timerAt;
      timerAt.reset();
      serve();
    }
    ASSERT_FALSE(recolours.empty());
    for (std::size_t i = 1; i < recolours.size(); ++i)
      EXPECT_GE(recolours[i] - recolours[i - 1], RecolourThrottle::kIntervalMs);
    EXPECT_GE(recolours.front(), RecolourThrottle::kIntervalMs);  // Restart counts
    EXPECT_GE(recolours.back(), lastChange);
    EXPECT_LE(recolours.back() - lastChange, RecolourThrottle::kIntervalMs);
    EXPECT_FALSE(throttle.Pending());
    EXPECT_LE(recolours.size(), static_cast<std::size_t>(2000 / 500 + 1));
  }
}

}  // namespace
}  // namespace picture
