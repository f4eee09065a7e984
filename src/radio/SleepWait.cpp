#include "radio/SleepWait.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

namespace {
double ScaleFromEnvironment() {
  const char* text = std::getenv("STORMGLASS_TIME_SCALE");
  if (text == nullptr || *text == '\0') return 1.0;
  char* end = nullptr;
  const double value = std::strtod(text, &end);
  const bool usable = *end == '\0' && std::isfinite(value) && value > 0;
  return usable ? value : 1.0;
}
}  // namespace

SleepWait::SleepWait() : scale_(ScaleFromEnvironment()) {}

void SleepWait::Wait(int milliseconds) {
  if (milliseconds <= 0) return;
  const double scaled = std::max(1.0, std::round(milliseconds * scale_));
  std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<long long>(scaled)));
}
