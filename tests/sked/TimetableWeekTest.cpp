// A simulated week of unattended reception: the runner ticked every 1.5 s
// against a clock the test advances, with a scripted reception standing in
// for the audio (some slots silent until their end, some faxes running past
// the next entries), in several time zones across daylight saving changes
// and with the system clock wrong. Every entry of every day must start once,
// on time and on its frequency, or be skipped because a reception ran over
// it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "RunnerFakes.h"
#include "common/Text.h"
#include "sked/CSkedRead.h"
#include "sked/TimetableFile.h"

namespace {

constexpr int kTickMs = 1500;
constexpr int kDay = 86400;
constexpr int kDays = 7;

// An entry as the dialog shows it, with what the test expects of it.
struct TestEntry {
  std::string text;
  int utcSecondOfDay;
  unsigned long hertz;  // 0: not tuned
};

struct Frequency {
  const char* text;
  unsigned long hertz;
};
const Frequency kFrequencies[] = {{"4346", 4346000},    {"8682.0", 8682000},
                                  {"17151.2", 17151200}, {"2054.2", 2054200},
                                  {"8146.6", 8146600},  {"12786", 12786000}};

int UtcOfLocal(int hours, int minutes, float offset) {
  const int second = (hours * 60 + minutes) * 60 + static_cast<int>(std::lround(offset * 3600));
  return ((second % kDay) + kDay) % kDay;
}

// Entries typed in local time: "HH:MM NAME;kHz".
std::vector<TestEntry> Local(const std::vector<std::pair<std::string, int>>& times, float offset) {
  std::vector<TestEntry> entries;
  int i = 0;
  for (const auto& [time, frequency] : times) {
    const int hours = std::atoi(time.c_str()), minutes = std::atoi(time.c_str() + 3);
    std::string text = Format("%s SLOT%d", time.c_str(), i++);
    unsigned long hertz = 0;
    if (frequency >= 0) {
      text += std::string(";") + kFrequencies[frequency].text + " @I5";
      hertz = kFrequencies[frequency].hertz;
    }
    entries.push_back({text, UtcOfLocal(hours, minutes, offset), hertz});
  }
  return entries;
}

// A day of one station from the shipped database, as the schedule editor
// writes it (UTC) and the dialog shows it (local time).
std::vector<TestEntry> StationDay(float offset) {
  CSkedRead database(std::string(SG_SOURCE_DIR) + "/data/");
  database.GetSked("NMC");
  std::vector<TestEntry> entries;
  for (int i = 0; i < database.ProdCount; ++i) {
    const std::string& line = database.Products[i];
    const std::string time = CSkedRead::GetTime(line);
    const Frequency& f = kFrequencies[i % 3];
    const std::string utc = time + " " + CSkedRead::GetProductCode(line) + " " +
                            CSkedRead::GetProduct(line) + "^NMC;" + f.text + " @I5";
    const int second = (std::atoi(time.c_str()) * 60 + std::atoi(time.c_str() + 3)) * 60;
    entries.push_back({timetable::ConvertFromUTC(utc, offset), second, f.hertz});
  }
  return entries;
}

std::vector<TestEntry> ManyEntries(float offset) {
  // Every seven minutes round the day; every seventh without a frequency.
  std::vector<std::pair<std::string, int>> times;
  for (int i = 0; i < 205; ++i)
    times.emplace_back(Format("%02d:%02d", i * 7 / 60, i * 7 % 60), i % 7 == 6 ? -1 : i % 6);
  return Local(times, offset);
}

struct Timetable {
  const char* name;
  std::function<std::vector<TestEntry>(float offset)> make;
};

const Timetable kTimetables[] = {
    {"StationDay", StationDay},
    {"AroundMidnight",
     [](float o) { return Local({{"23:58", 4}, {"23:59", 3}, {"00:00", -1}, {"00:01", 2}}, o); }},
    {"SingleEntry", [](float o) { return Local({{"12:00", 4}}, o); }},
    {"EqualTimes",
     [](float o) { return Local({{"06:00", 0}, {"06:00", 1}, {"18:00", 5}, {"06:00", 2}}, o); }},
    {"Unsorted", [](float o) {
       return Local({{"15:00", 0}, {"03:00", 1}, {"09:00", 2}, {"21:30", 3}, {"12:00", 4}}, o);
     }},
    {"Empty", [](float) { return std::vector<TestEntry>{}; }},
    {"TwoHundredAndMore", ManyEntries},
};

struct Week {
  const char* name;
  const char* zone;
  const char* start;  // true local time when the dialog is confirmed
};

const Week kWeeks[] = {
    {"Utc", "UTC", "2024-05-06 10:17:00"},
    {"BerlinSpring", "Europe/Berlin", "2024-03-28 10:17:00"},
    {"BerlinAutumn", "Europe/Berlin", "2024-10-24 10:17:00"},
    {"Kolkata", "Asia/Kolkata", "2024-05-06 10:17:00"},
    {"StJohnsSpring", "America/St_Johns", "2024-03-07 10:17:00"},
};

// What happened to one slot.
struct Started {
  std::time_t scheduled;  // the start the runner had pending (true time)
  std::time_t at;         // true time of the tick that started it
  std::time_t ended = 0;  // true time it ended; 0 while it runs
  std::string entry;
  std::size_t tunings;    // tunings made up to and including this start
  bool overrun = false;
};

struct Skipped {
  std::time_t scheduled;
  std::string entry;
  std::size_t during;  // the reception that ran over it
};

class SimulatedWeek
    : public testing::TestWithParam<std::tuple<Timetable, Week, long>> {
 protected:
  // The scripted audio: every sixth slot silent, every sixth from the
  // fourth a fax that runs past the next entry, the rest a fax that ends in
  // good time.
  enum class Kind { Fax, Silent, Overrun };
  Kind KindOf(std::size_t n) const {
    if (n % 6 == 1) return Kind::Silent;
    if (n % 6 == 4) return Kind::Overrun;
    return Kind::Fax;
  }

  std::time_t TrueNow() const { return system.now - timeErr; }

  void EndReception() {
    started.back().ended = TrueNow();
    const std::size_t skipsBefore = reception.skips.size();
    reception.End(runner, true);
    for (std::size_t i = skipsBefore; i < reception.skips.size(); ++i)
      skipped.push_back({reception.skips[i].start, reception.skips[i].entry, started.size() - 1});
  }

  // The reception running: waits for its tone at the entry's time, or
  // until its slot ends; a fax then runs its length.
  void Serve() {
    const Started& current = started.back();
    const std::time_t tone = current.scheduled + timetable::kStartLeadSeconds;
    if (TrueNow() >= tone && kind_ != Kind::Silent) {
      if (TrueNow() >= tone + faxSeconds_) EndReception();
    } else if (TrueNow() > slotEnd_) {
      EndReception();
    }
  }

  void Tick() {
    if (reception.receiving) return Serve();
    const std::time_t pending = runner.NewStartTime;
    const std::size_t before = reception.starts.size();
    reception.Tick(runner);
    if (reception.starts.size() > before) {
      const std::size_t n = started.size();
      kind_ = KindOf(n);
      slotEnd_ = runner.OldEndTime;
      const std::time_t tone = pending + timetable::kStartLeadSeconds;
      const std::time_t untilNext = runner.NewStartTime - tone;
      faxSeconds_ = kind_ == Kind::Overrun ? untilNext + 90 + static_cast<std::time_t>(n % 3) * 1200
                                           : std::min<std::time_t>(480, untilNext / 2);
      started.push_back({pending, TrueNow(), 0, reception.starts.back().entry,
                         reception.starts.back().tunings, kind_ == Kind::Overrun});
      return;
    }
    if (runner.TimerActive && !(runner.NewStartTime >= TrueNow() &&
                                runner.NewStartTime - TrueNow() <= kDay)) {
      if (pendingFaults.empty())
        pendingFaults = "at " + LocalText(TrueNow()) + " pending " + LocalText(runner.NewStartTime);
    }
  }

  long timeErr = 0;
  SetClock system;
  RecordingTuner tuner;
  RecordingReception reception{system, tuner};
  TimetableRunner runner{system, reception};
  std::vector<Started> started;
  std::vector<Skipped> skipped;
  std::string pendingFaults;

 private:
  Kind kind_ = Kind::Fax;
  std::time_t slotEnd_ = 0;
  std::time_t faxSeconds_ = 0;
};

TEST_P(SimulatedWeek, EveryEntryStartsOnceOnTimeOrIsSkippedByAnOverrun) {
  const auto& [timetable, week, clockError] = GetParam();
  ScopedZone zone(week.zone);
  timeErr = clockError;
  runner.SetTuner(&tuner);
  runner.SetTimeErr(timeErr);
  reception.Watch(runner);
  system.now = LocalInstant(week.start) + timeErr;
  const std::time_t begin = TrueNow();
  const float offset = OffsetAt(begin);
  const std::vector<TestEntry> entries = timetable.make(offset);
  std::vector<std::string> texts;
  for (const TestEntry& e : entries) texts.push_back(e.text);
  runner.SetDuration(10, false);
  const RunnerActivation activation = runner.StartTimetable(texts, offset);
  ASSERT_EQ(activation.started, !entries.empty()) << activation.message;

  const std::time_t base = system.now;
  for (long long ms = 0; ms <= kDays * 86400000LL; ms += kTickMs) {
    system.now = base + static_cast<std::time_t>(ms / 1000);
    Tick();
  }
  const std::time_t end = TrueNow();
  EXPECT_EQ(pendingFaults, "") << "the pending start must lie ahead, within a day";

  // The slots each entry should have had: its first 200, one per UTC time.
  std::map<std::string, const TestEntry*> byText;
  std::set<int> times;
  for (std::size_t i = 0; i < entries.size() && i < 200; ++i)
    if (times.insert(entries[i].utcSecondOfDay).second) byText[entries[i].text] = &entries[i];
  std::map<std::pair<std::time_t, std::string>, int> accounted;
  const auto expected = [&](std::time_t scheduled, const std::string& entry) {
    const auto it = byText.find(entry);
    if (it == byText.end()) return false;
    const long long lead = scheduled + timetable::kStartLeadSeconds - it->second->utcSecondOfDay;
    return scheduled > begin && lead % kDay == 0;
  };

  std::size_t tunings = 0;
  for (std::size_t i = 0; i < started.size(); ++i) {
    const Started& s = started[i];
    SCOPED_TRACE(s.entry + " at " + LocalText(s.at));
    EXPECT_TRUE(expected(s.scheduled, s.entry)) << "scheduled " << LocalText(s.scheduled);
    ++accounted[{s.scheduled, s.entry}];
    EXPECT_GT(s.at, s.scheduled);
    EXPECT_LE(s.at - s.scheduled, 2);
    if (i > 0) {
      EXPECT_GT(s.scheduled, started[i - 1].scheduled);
      EXPECT_GE(s.at, started[i - 1].ended);
    }
    if (i + 1 < started.size()) {
      EXPECT_NE(s.ended, 0) << "it never ended";
    }
    const unsigned long hertz = byText.count(s.entry) ? byText[s.entry]->hertz : 0;
    if (hertz == 0) {
      EXPECT_EQ(s.tunings, tunings);
    } else {
      ASSERT_EQ(s.tunings, tunings + 1);
      EXPECT_EQ(tuner.tuned[s.tunings - 1].hertz, hertz);
    }
    tunings = s.tunings;
  }
  if (!started.empty() && started.back().ended == 0) {
    EXPECT_LT(end - started.back().at, kDay + 3600) << "the last reception never ended";
  }
  EXPECT_EQ(tuner.tuned.size(), tunings);

  for (const Skipped& k : skipped) {
    SCOPED_TRACE(k.entry + " skipped at " + LocalText(k.scheduled));
    EXPECT_TRUE(expected(k.scheduled, k.entry));
    ++accounted[{k.scheduled, k.entry}];
    const Started& overran = started.at(k.during);
    EXPECT_TRUE(overran.overrun);
    EXPECT_LT(overran.scheduled, k.scheduled);
    EXPECT_GT(overran.ended, k.scheduled);
  }

  // Every slot of the days that are over, once.
  std::size_t slots = 0;
  for (const auto& [text, entry] : byText) {
    const std::time_t first = timetable::NextStart(entry->utcSecondOfDay, begin);
    for (std::time_t t = first; t <= end - 2 * kDay; t += kDay) {
      ++slots;
      EXPECT_EQ((accounted[{t, text}]), 1) << text << " at " << LocalText(t);
    }
  }
  for (const auto& [slot, count] : accounted) EXPECT_EQ(count, 1) << slot.second;
  EXPECT_EQ(slots == 0, entries.empty());
  // The script did run over some slots.
  EXPECT_EQ(started.size() > 4, !skipped.empty()) << started.size() << " receptions";
}

std::string RunName(const testing::TestParamInfo<std::tuple<Timetable, Week, long>>& info) {
  const long error = std::get<2>(info.param);
  return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name +
         "_TimeErr" + (error < 0 ? "Minus" : "") + std::to_string(std::labs(error));
}

INSTANTIATE_TEST_SUITE_P(Runs, SimulatedWeek,
                         testing::Combine(testing::ValuesIn(kTimetables), testing::ValuesIn(kWeeks),
                                          testing::Values(0L, 90L, -90L, -3600L)),
                         RunName);

}  // namespace
