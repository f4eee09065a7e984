#pragma once
// Recolouring a whole picture costs far more than rebuilding a palette, so
// while a slider is dragged the picture follows at most once per interval
// (500 ms), and the last change always reaches it within one interval.
//
// The owner marks each palette change, offers a recolour at every idle
// moment (TakeDue) and keeps a one-shot timer running for MsUntilDue(), so
// the last change arrives even when no further event comes.

#include <cstdint>
#include <optional>

namespace picture {

// A monotonic millisecond clock; tests use a fake one.
class IMillisecondClock {
 public:
  virtual ~IMillisecondClock() = default;
  virtual int64_t NowMs() const = 0;
};

// The process's steady clock.
class SteadyMillisecondClock : public IMillisecondClock {
 public:
  int64_t NowMs() const override;
};

class RecolourThrottle {
 public:
  static constexpr int64_t kIntervalMs = 500;

  explicit RecolourThrottle(const IMillisecondClock& clock) : clock_(clock) {}

  // The editor shown: counts as a recolour now, nothing pending.
  void Restart();
  // A palette change waits for the picture.
  void MarkPending() { pending_ = true; }
  bool Pending() const { return pending_; }

  // True when a change is pending and the interval since the last recolour
  // has passed: the caller recolours now; the time is taken as the last
  // recolour's and the change is no longer pending.
  bool TakeDue();

  // With a change pending, the milliseconds until it is due (0 when due
  // now); nothing when no change is pending.
  std::optional<int64_t> MsUntilDue() const;

 private:
  const IMillisecondClock& clock_;
  int64_t lastRecolourMs_ = 0;
  bool started_ = false;
  bool pending_ = false;
};

}  // namespace picture
