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

ChainScore ScoreReceived(const enhancedfax::ReceivedFax& received, const SourceFaxes& sources) {
  ChainScore score;
  score.rows = received.rows;
  score.saved = received.rows > kShortestSavedPicture;
  if (!score.saved) return score;
  score.correlation = -1;
  for (const enhancedfax::ReceivedFax& source : sources)
    score.correlation = std::max(score.correlation,
                                 enhancedfax::AlignedCorrelation(source.picture, received.picture,
                                                                 kAlignRows, kAlignColumns));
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
