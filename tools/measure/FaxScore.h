#pragma once
// How the fax measurement scores a chain on one recording. Both chains start
// automatically (strict, the receiver's default), so each decides for
// itself where the picture's first line and left edge are. The yardstick
// is the same for both: the source picture, which is the broadcast on the
// receiver's own tone scale as an ideal demodulator hears it (the mean
// tone over each pixel) through the same line decoder with the same
// automatic start. A received picture is moved against it by up to
// AlignmentRows rows and kAlignColumns columns either way, and the source is
// made at every whole-sample delay within one pixel (each chain's filters
// delay it by a fraction of a pixel of their own, which decides how its
// finest bars fall on the pixel grid); the best Pearson correlation counts.
// The rows may move as far as phasing lasts: either chain may start at any
// phasing line (under fading the enhanced one often a few lines before the
// zero-crossing one), and the rows of phasing above the chart are alike, so
// such a start is no worse a picture; with a window of one row it scored as
// one. How many rows the phasing lines make depends on the speed and index
// (a row merges or splits lines): the source's rows per chart line tell.
// A start a little early or late costs nothing; a wrong tone scale, smear,
// noise or a lost line does, and so do rows missing at the end (they count
// as grey). Rows beyond the source's end (a missed stop tone) are not
// scored; the row count shows them.

#include <cstdint>
#include <vector>

#include "measure/FaxChainRun.h"
#include "measure/FaxGrid.h"

namespace measure {

// Reception control keeps a picture of more rows than this.
inline constexpr int kShortestSavedPicture = 5;
inline constexpr int kAlignColumns = 64;

struct ChainScore {
  bool saved = false;
  int rows = 0;
  double correlation = 0;  // with the source picture; 0 when nothing was saved
};

struct FaxRow {
  FaxCase what;
  ChainScore standard;
  ChainScore enhanced;
};

// The receiver's settings the measurement runs under: the chain's defaults,
// strict automatic start, the index and speed of the broadcast.
enhancedfax::ChainOptions MeasuredChain(enhancedfax::Chain chain, int linesPerMinute,
                                        int indexOfCooperation);

// The source pictures for a speed and index, one for each whole-sample
// delay within a pixel (the same for both chains).
using SourceFaxes = std::vector<enhancedfax::ReceivedFax>;
SourceFaxes SourceFax(int linesPerMinute, int indexOfCooperation);

// The rows the phasing lines make in `source`'s picture.
int AlignmentRows(const enhancedfax::ReceivedFax& source);

ChainScore ScoreReceived(const enhancedfax::ReceivedFax& received, const SourceFaxes& sources);

// One case measured with several noise and fading seeds, as one row: a
// single fade can decide a comparison. Saved when saved with more than half
// of the seeds; the rows and the correlation are the means over the seeds
// with a saved picture (0 rows and no correlation when there is none).
FaxRow CombinedRow(const std::vector<FaxRow>& bySeed);

// Renders the case and receives it through both chains.
FaxRow MeasureCase(const FaxCase& c, const SourceFaxes& sources, std::uint64_t seed);

}  // namespace measure
