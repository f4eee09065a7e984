#pragma once
// The command line of sg-measure-fax: which part of the grid to measure,
// the noise seeds, the number of threads and the table's style.

#include <cstdint>
#include <iosfwd>

#include "measure/FaxGrid.h"
#include "measure/FaxTable.h"

namespace measure {

struct FaxMeasureOptions {
  FaxGrid grid;
  unsigned long long seed = 1;  // noise and fading
  int seeds = 1;                // seed, seed + 1, ... for each case
  int threads = 4;
  TableStyle style = TableStyle::Plain;
  double tolerance = kWorseTolerance;
};

// -1 to go on with `options` filled in; else the exit status to end with
// (0 after the help on `out`, 2 after a usage error on `errors`).
int ParseFaxMeasureOptions(int argc, const char* const* argv, FaxMeasureOptions& options,
                           std::ostream& out, std::ostream& errors);

}  // namespace measure
