#pragma once
// "Now" for the engines, so tests can run a day of timetable in milliseconds.

#include <ctime>

class IClock {
 public:
  virtual ~IClock() = default;
  virtual std::time_t Now() const = 0;
};

class SystemClock : public IClock {
 public:
  std::time_t Now() const override { return std::time(nullptr); }
};
