#pragma once
// Runs the cases of the fax measurement on several threads: every case is
// independent (its own recording, chains and capture), so workers take the
// next case (or seed of a case) until none is left. The rows come back in the cases' order,
// whatever the number of threads.

#include <cstdint>
#include <vector>

#include "measure/FaxScore.h"

namespace measure {

// Each case with the seeds seed ... seed + seeds - 1, combined (CombinedRow).
std::vector<FaxRow> MeasureCases(const std::vector<FaxCase>& cases, std::uint64_t seed, int threads,
                                 int seeds = 1);

}  // namespace measure
