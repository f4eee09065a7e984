#include "picture/RecolourThrottle.h"

#include <chrono>

namespace picture {

int64_t SteadyMillisecondClock::NowMs() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void RecolourThrottle::Restart() {
  lastRecolourMs_ = clock_.NowMs();
  started_ = true;
  pending_ = false;
}

std::optional<int64_t> RecolourThrottle::MsUntilDue() const {
  if (!pending_) return std::nullopt;
  if (!started_) return 0;
  int64_t elapsed = clock_.NowMs() - lastRecolourMs_;
  // A clock that went back (never the steady one) must not hold the change
  // back for longer than one interval.
  if (elapsed < 0 || elapsed >= kIntervalMs) return 0;
  return kIntervalMs - elapsed;
}

bool RecolourThrottle::TakeDue() {
  auto wait = MsUntilDue();
  if (!wait || *wait > 0) return false;
  lastRecolourMs_ = clock_.NowMs();
  started_ = true;
  pending_ = false;
  return true;
}

}  // namespace picture
