#include "RunnerFakes.h"

#include <cstdio>

std::time_t LocalInstant(const std::string& text) {
  std::tm tm{};
  std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d", &tm.tm_year, &tm.tm_mon, &tm.tm_mday,
              &tm.tm_hour, &tm.tm_min, &tm.tm_sec);
  tm.tm_year -= 1900;
  tm.tm_mon -= 1;
  tm.tm_isdst = -1;
  return mktime(&tm);
}

std::string LocalText(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
  return text;
}

float OffsetAt(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  return static_cast<float>(-tm.tm_gmtoff) / 3600.0f;
}
