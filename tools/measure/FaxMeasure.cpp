// sg-measure-fax: the standard and the enhanced fax chain side by side on
// short generated broadcasts, both started automatically (strict, the
// receiver's default), over speeds, indices of cooperation, noise, tuning
// offsets and channels. For each case and chain: whether the picture was
// saved and its correlation with the source picture, i.e. the broadcast on
// the receiver's own tone scale through an ideal demodulator and the same
// line decoder and automatic start, at the best sub-pixel delay, the
// received picture moved against it by up to the rows of the 20 phasing
// lines and 64 columns, rows missing at the end counted as grey (FaxScore.h). A
// measurement, so the exit status is 0 whatever the verdict (2 for a usage
// error).
//
//   sg-measure-fax [--lpm LIST] [--ioc LIST] [--snr LIST] [--offset LIST]
//                  [--channel LIST] [--seed N] [--seeds N] [--threads N]
//                  [--markdown]

#include <chrono>
#include <iomanip>
#include <iostream>
#include <string>

#include "measure/FaxGridRun.h"
#include "measure/FaxMeasureOptions.h"
#include "measure/FaxTable.h"

namespace {

std::string SeedsName(const measure::FaxMeasureOptions& o) {
  if (o.seeds == 1) return "seed " + std::to_string(o.seed);
  return "seeds " + std::to_string(o.seed) + " to " + std::to_string(o.seed + o.seeds - 1) +
         " (means)";
}

}  // namespace

int main(int argc, char** argv) {
  measure::FaxMeasureOptions options;
  const int parsed = measure::ParseFaxMeasureOptions(argc, argv, options, std::cout, std::cerr);
  if (parsed >= 0) return parsed;
  const auto cases = measure::GridCases(options.grid);
  const auto began = std::chrono::steady_clock::now();
  const auto rows = measure::MeasureCases(cases, options.seed, options.threads, options.seeds);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - began;
  std::cout << "Fax chains with strict automatic start, " << measure::kChartLines
            << " chart lines, " << SeedsName(options) << ": saved pictures and their correlation "
            << "with the source picture\n\n";
  measure::PrintFaxTable(rows, options.style, std::cout);
  std::cout << '\n';
  measure::PrintVerdict(rows, measure::JudgeRows(rows, options.tolerance), options.tolerance,
                        std::cout);
  std::cout << rows.size() << " rows in " << std::fixed << std::setprecision(1) << took.count()
            << " s on " << options.threads << " threads\n";
  return 0;
}
