/*
 * Scores the pictures both chains make of one recording against ideal source pictures. SourceFax
 * prepares the sources for a speed and index; MeasureCase renders a case, receives it through each
 * chain and passes the result to ScoreReceived. CombinedRow then merges the rows of one case over
 * its seeds. Sources and receptions take their settings from MeasuredChain, so the line decoder
 * and the automatic start are set up alike on both sides.
 */
#include "measure/FaxScore.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "siggen/Renderer.h"

namespace measure {

enhancedfax::ChainOptions MeasuredChain(enhancedfax::Chain chain, int linesPerMinute,
                                        int indexOfCooperation) {
  enhancedfax::ChainOptions options;
  options.chain = chain;
  options.automaticStart = true;
  options.strict = true;
  options.speed = std::to_string(linesPerMinute);
  options.ioc = std::to_string(indexOfCooperation);
  return options;
}

SourceFaxes SourceFax(int linesPerMinute, int indexOfCooperation) {
  const siggen::FaxBroadcast source = SourceBroadcast(linesPerMinute, indexOfCooperation);
  const enhancedfax::ChainOptions options =
      MeasuredChain(enhancedfax::Chain::Standard, linesPerMinute, indexOfCooperation);
  const double step = enhancedfax::TrueSourceStep(options.speed);
  SourceFaxes sources;
  // Delays run from 0 up to but not including the step, which need not be whole: a step of 4.5
  // samples would give the five delays 0 to 4.
  for (int delay = 0; delay < step; ++delay)
    sources.push_back(
        enhancedfax::DecodePixels(enhancedfax::IdealPixels(source, step, delay), options));
  return sources;
}

namespace {

// A picture that ended early is lengthened with its own mean grey, which
// correlates with nothing: the rows it lacks lower its score as much as
// rows of pure noise would.
std::vector<std::uint8_t> LengthenedTo(std::vector<std::uint8_t> picture, std::size_t length) {
  // An empty picture has no mean to divide out, and a longer one is left uncut.
  if (picture.empty() || picture.size() >= length) return picture;
  double sum = 0;
  for (std::uint8_t v : picture) sum += v;
  // Adding 0.5 rounds to the nearest grey: a mean of 127.6 becomes 128. The mean is at most 255,
  // so the result still fits.
  const auto mean = static_cast<std::uint8_t>(sum / static_cast<double>(picture.size()) + 0.5);
  picture.resize(length, mean);
  return picture;
}

}  // namespace

int AlignmentRows(const enhancedfax::ReceivedFax& source) {
  // Multiplying first matters in integers, as 20 / 64 alone is 0. A source of 32 rows gives 20 *
  // 32 / 64 = 10; very short ones still get 1.
  return std::max(1, kPhasingLines * source.rows / kChartLines);
}

ChainScore ScoreReceived(const enhancedfax::ReceivedFax& received, const SourceFaxes& sources) {
  ChainScore score;
  score.rows = received.rows;
  // 5 rows are not enough, 6 are. An unsaved picture keeps its row count but has correlation 0.
  score.saved = received.rows > kShortestSavedPicture;
  if (!score.saved) return score;
  std::size_t longest = 0;
  for (const enhancedfax::ReceivedFax& source : sources)
    longest = std::max(longest, source.picture.size());
  const std::vector<std::uint8_t> picture = LengthenedTo(received.picture, longest);
  // The lowest value a Pearson correlation can take, so the first source sets the score even when
  // its match is negative.
  score.correlation = -1;
  for (const enhancedfax::ReceivedFax& source : sources)
    score.correlation = std::max(
        score.correlation, enhancedfax::AlignedCorrelation(source.picture, picture,
                                                           AlignmentRows(source), kAlignColumns));
  return score;
}

namespace {

// `chain` selects which of a row's two scores is combined, so both chains are averaged by the same
// rules.
ChainScore CombinedScore(const std::vector<FaxRow>& bySeed, ChainScore FaxRow::*chain) {
  int saved = 0;
  double rows = 0, correlation = 0;
  for (const FaxRow& run : bySeed) {
    const ChainScore& s = run.*chain;
    // Seeds without a picture are left out of the means instead of pulling them towards 0.
    if (!s.saved) continue;
    ++saved;
    rows += s.rows;
    correlation += s.correlation;
  }
  ChainScore combined;
  // A strict majority: 2 of 4 seeds is not saved, 3 of 5 is. With 1 of 3 the result is unsaved yet
  // still carries the rows and correlation of that one picture.
  combined.saved = 2 * saved > static_cast<int>(bySeed.size());
  if (saved == 0) return combined;
  combined.rows = static_cast<int>(std::lround(rows / saved));
  combined.correlation = correlation / saved;
  return combined;
}

}  // namespace

FaxRow CombinedRow(const std::vector<FaxRow>& bySeed) {
  if (bySeed.empty()) return {};
  // The case is taken from the first row, so the rows passed in must all belong to the same case.
  return {bySeed.front().what, CombinedScore(bySeed, &FaxRow::standard),
          CombinedScore(bySeed, &FaxRow::enhanced)};
}

FaxRow MeasureCase(const FaxCase& c, const SourceFaxes& sources, std::uint64_t seed) {
  const siggen::FaxBroadcast broadcast = CaseBroadcast(c);
  // Rendered once, so both chains hear identical noise and fading and a difference in score comes
  // from the chains.
  const std::vector<std::int16_t> recording =
      siggen::RenderToVector(broadcast, CaseRender(c, seed));
  FaxRow row{c, {}, {}};
  for (auto chain : {enhancedfax::Chain::Standard, enhancedfax::Chain::Enhanced}) {
    const auto options = MeasuredChain(chain, c.linesPerMinute, c.indexOfCooperation);
    const ChainScore score = ScoreReceived(enhancedfax::ReceiveFax(recording, options), sources);
    (chain == enhancedfax::Chain::Standard ? row.standard : row.enhanced) = score;
  }
  return row;
}

}  // namespace measure
