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

std::vector<FaxRow> MeasureCases(const std::vector<FaxCase>& cases, std::uint64_t seed,
                                 int threads) {
  const auto sources = SourcesFor(cases);
  std::vector<FaxRow> rows(cases.size());
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t k = next++; k < cases.size(); k = next++) {
      const FaxCase& c = cases[k];
      rows[k] = MeasureCase(c, sources.at({c.linesPerMinute, c.indexOfCooperation}), seed);
    }
  };
  const int workers =
      std::clamp<int>(threads, 1, static_cast<int>(std::max<std::size_t>(cases.size(), 1)));
  std::vector<std::thread> pool;
  for (int w = 1; w < workers; ++w) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();
  return rows;
}

}  // namespace measure
