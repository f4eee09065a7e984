#pragma once
// The fax measurement's table: one row per case, each chain's saved
// picture (rows) and its correlation with the source picture, as plain
// text or as a markdown table; and the verdict lines that follow it.

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

#include "measure/FaxScore.h"

namespace measure {

enum class TableStyle { Plain, Markdown };

// Correlations this close count as equal: the noise seed alone moves them
// by about as much.
inline constexpr double kWorseTolerance = 0.02;
// At or above this ratio (and noise-free) every chain should save the picture.
inline constexpr double kStrongSignalDb = 10;

// Indices into the rows.
struct FaxVerdict {
  std::vector<std::size_t> enhancedLost;  // the standard chain saved a picture, it did not
  std::vector<std::size_t>
      enhancedWorse;  // both saved; its correlation lower by more than the tolerance
  std::vector<std::size_t> enhancedMissingStrong;  // nothing saved from noise-free to +10 dB
};

FaxVerdict JudgeRows(const std::vector<FaxRow>& rows, double tolerance = kWorseTolerance);

void PrintFaxTable(const std::vector<FaxRow>& rows, TableStyle style, std::ostream& out);
// The summary line, then the cases behind each count.
void PrintVerdict(const std::vector<FaxRow>& rows, const FaxVerdict& verdict, double tolerance,
                  std::ostream& out);

}  // namespace measure
