#include "measure/FaxScore.h"

#include <algorithm>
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
  if (picture.empty() || picture.size() >= length) return picture;
  double sum = 0;
  for (std::uint8_t v : picture) sum += v;
  const auto mean = static_cast<std::uint8_t>(sum / static_cast<double>(picture.size()) + 0.5);
  picture.resize(length, mean);
  return picture;
}

}  // namespace

ChainScore ScoreReceived(const enhancedfax::ReceivedFax& received, const SourceFaxes& sources) {
  ChainScore score;
  score.rows = received.rows;
  score.saved = received.rows > kShortestSavedPicture;
  if (!score.saved) return score;
  std::size_t longest = 0;
  for (const enhancedfax::ReceivedFax& source : sources)
    longest = std::max(longest, source.picture.size());
  const std::vector<std::uint8_t> picture = LengthenedTo(received.picture, longest);
  score.correlation = -1;
  for (const enhancedfax::ReceivedFax& source : sources)
    score.correlation = std::max(
        score.correlation,
        enhancedfax::AlignedCorrelation(source.picture, picture, kAlignRows, kAlignColumns));
  return score;
}

FaxRow MeasureCase(const FaxCase& c, const SourceFaxes& sources, std::uint64_t seed) {
  const siggen::FaxBroadcast broadcast = CaseBroadcast(c);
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
