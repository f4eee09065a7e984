/*
 * Measures a list of cases in parallel and folds the seeds of each case into one row. The work is
 * laid out as one flat array of runs, a case's seeds side by side; workers draw run numbers from a
 * shared atomic counter and write to the slot of that number. Results therefore need no lock and
 * no sorting.
 */
#include "measure/FaxGridRun.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <thread>
#include <utility>

namespace measure {
namespace {

using SourceKey = std::pair<int, int>;  // lines per minute, index

// The source pictures are computed once, before the workers start, and only
// read by them.
std::map<SourceKey, SourceFaxes> SourcesFor(const std::vector<FaxCase>& cases) {
  std::map<SourceKey, SourceFaxes> sources;
  for (const FaxCase& c : cases) {
    const SourceKey key{c.linesPerMinute, c.indexOfCooperation};
    if (!sources.contains(key)) sources.emplace(key, SourceFax(key.first, key.second));
  }
  return sources;
}

}  // namespace

std::vector<FaxRow> MeasureCases(const std::vector<FaxCase>& cases, std::uint64_t seed, int threads,
                                 int seeds) {
  const auto sources = SourcesFor(cases);
  // A seed count below 1 is taken as 1, which also keeps the divisions by perCase valid.
  const auto perCase = static_cast<std::size_t>(std::max(seeds, 1));
  const std::size_t runs = cases.size() * perCase;
  std::vector<FaxRow> bySeed(runs);
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t k = next++; k < runs; k = next++) {
      // With 3 seeds per case, run 7 is case 7 / 3 = 2 with seed + 7 % 3 = seed + 1.
      const FaxCase& c = cases[k / perCase];
      bySeed[k] =
          MeasureCase(c, sources.at({c.linesPerMinute, c.indexOfCooperation}), seed + k % perCase);
    }
  };
  // No more workers than runs; the inner max keeps the upper bound at 1 for an empty list, as
  // clamp needs bounds in order.
  const int workers = std::clamp<int>(threads, 1, static_cast<int>(std::max<std::size_t>(runs, 1)));
  std::vector<std::thread> pool;
  // Starts at 1 because the calling thread is itself a worker.
  for (int w = 1; w < workers; ++w) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();
  std::vector<FaxRow> rows;
  for (auto first = bySeed.begin(); first != bySeed.end(); first += static_cast<long>(perCase))
    rows.push_back(CombinedRow({first, first + static_cast<long>(perCase)}));
  return rows;
}

}  // namespace measure
