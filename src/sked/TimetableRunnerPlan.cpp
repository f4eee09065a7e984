#include "sked/TimetableRunnerPlan.h"

#include <algorithm>

#include "sked/AddEntry.h"
#include "sked/TimetableEntry.h"
#include "sked/TimetableFile.h"

namespace timetable {

namespace {

void AppendList(std::string& text, const char* heading, const std::vector<std::string>& entries) {
  if (entries.empty()) return;
  if (!text.empty()) text += "\n";
  text += heading;
  for (const std::string& e : entries) text += "\n  " + e;
}

}  // namespace

RunnerPlan MakeRunnerPlan(const std::vector<std::string>& entries, double utcOffsetHours) {
  RunnerPlan plan;
  const std::size_t used = std::min(entries.size(), kTimerListSize);
  plan.given = entries.size();
  for (std::size_t i = 0; i < used; ++i) {
    const std::string& text = entries[i];
    const auto utc = EntryTime(ConvertToUTC(text, utcOffsetHours));
    if (!EntryTime(text) || !utc) {
      plan.untimed.push_back(text);
      continue;
    }
    plan.entries.push_back({text, (utc->hours * 60 + utc->minutes) * 60});
  }
  std::stable_sort(plan.entries.begin(), plan.entries.end(),
                   [](const RunnerEntry& a, const RunnerEntry& b) {
                     return a.utcSecondOfDay < b.utcSecondOfDay;
                   });
  std::vector<RunnerEntry> kept;
  for (RunnerEntry& e : plan.entries) {
    if (!kept.empty() && kept.back().utcSecondOfDay == e.utcSecondOfDay)
      plan.sameTime.push_back(e.text);
    else
      kept.push_back(std::move(e));
  }
  plan.entries = std::move(kept);
  return plan;
}

std::string LeftOutText(const RunnerPlan& plan) {
  std::string text;
  text = RunnerCutMessage(plan.given).value_or("");
  AppendList(text, "Not received, another entry has the same time:", plan.sameTime);
  AppendList(text, "Not received, no time (HH:MM) at the start:", plan.untimed);
  return text;
}

std::time_t NextStart(int utcSecondOfDay, std::time_t after) {
  const long long start = utcSecondOfDay - kStartLeadSeconds;
  long long sinceLast = (static_cast<long long>(after) - start) % kSecondsPerDay;
  if (sinceLast < 0) sinceLast += kSecondsPerDay;
  return static_cast<std::time_t>(after - sinceLast + kSecondsPerDay);
}

}  // namespace timetable
