#pragma once
// The timetable as the runner works through it: the entries the dialog
// shows (local time), each with its time of day in UTC, sorted by that
// time with one entry per time; and the arithmetic of start instants.
//
// Broadcasts keep UTC, so the runner does too: an entry's start is an
// instant of UTC days, and a change of daylight saving time moves no slot.

#include <cstddef>
#include <ctime>
#include <string>
#include <vector>

namespace timetable {

// A reception starts this long before its entry's time, to be listening
// before the start tone.
inline constexpr int kStartLeadSeconds = 30;
inline constexpr int kSecondsPerDay = 86400;

struct RunnerEntry {
  std::string text;       // as the dialog shows it
  int utcSecondOfDay = 0; // the entry's time in UTC
};

struct RunnerPlan {
  std::vector<RunnerEntry> entries;     // by UTC time, one per time
  std::vector<std::string> sameTime;    // left out: an earlier entry has their time
  std::vector<std::string> untimed;     // left out: no "HH:MM" at the start
  std::size_t given = 0;                // entries handed over; beyond kTimerListSize left out
};

// `entries` in local time, `utcOffsetHours` the hours to add to local time
// to obtain UTC (as the dialog had it when it was opened).
RunnerPlan MakeRunnerPlan(const std::vector<std::string>& entries, double utcOffsetHours);

// What the user is told about the entries left out; empty when none was.
std::string LeftOutText(const RunnerPlan& plan);

// The first start of an entry at `utcSecondOfDay` (its time minus the
// lead) strictly after `after`; never more than a day after it.
std::time_t NextStart(int utcSecondOfDay, std::time_t after);

}  // namespace timetable
