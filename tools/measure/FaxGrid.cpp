/*
 * Expands a grid's lists into single cases, turns a case into what the generator needs to send and
 * render it, and names cases for printed output. CaseBroadcast and SourceBroadcast both go through
 * CaseParameters with a chart of the same length, so for one speed and index they differ in the
 * centre of the tones alone. That is what makes a received picture comparable with the source.
 */
#include "measure/FaxGrid.h"

#include <cstdio>

#include "measure/FaxChainRun.h"

namespace measure {

std::vector<FaxCase> GridCases(const FaxGrid& grid) {
  std::vector<FaxCase> cases;
  // Noise varies fastest, speed slowest. The default lists give 4 * 2 * 2 * 4 * 4 = 256 cases; one
  // empty list gives none.
  for (int lpm : grid.linesPerMinute)
    for (int ioc : grid.indices)
      for (const auto& channel : grid.channels)
        for (double offset : grid.offsets)
          for (const auto& snr : grid.snrs) cases.push_back({lpm, ioc, snr, offset, channel});
  return cases;
}

siggen::FaxParameters CaseParameters(const FaxCase& c, double centreHz) {
  siggen::FaxParameters p = enhancedfax::MeasurementBroadcast();
  p.linesPerMinute = c.linesPerMinute;
  p.indexOfCooperation = c.indexOfCooperation;
  // The line count is fixed, so the duration follows the speed: 20 * 60 / 120 = 10 s at 120 lines
  // per minute, 20 s at 60.
  p.phasingSeconds = kPhasingLines * 60.0 / c.linesPerMinute;
  p.centreHz = centreHz;
  p.deviationHz = kDeviationHz;
  return p;
}

siggen::FaxBroadcast CaseBroadcast(const FaxCase& c) {
  return siggen::FaxBroadcast(CaseParameters(c, kConventionCentreHz + c.offsetHz),
                              enhancedfax::MeasurementChart(kChartLines));
}

siggen::FaxBroadcast SourceBroadcast(int linesPerMinute, int indexOfCooperation) {
  FaxCase c;
  c.linesPerMinute = linesPerMinute;
  c.indexOfCooperation = indexOfCooperation;
  return siggen::FaxBroadcast(CaseParameters(c, siggen::FaxParameters{}.centreHz),
                              enhancedfax::MeasurementChart(kChartLines));
}

siggen::RenderOptions CaseRender(const FaxCase& c, std::uint64_t seed) {
  siggen::RenderOptions render;
  render.snrDb = c.snrDb;
  render.channel = c.channel;
  render.seed = render.channelSeed = seed;
  return render;
}

std::string ChannelName(const std::optional<siggen::HfChannel>& channel) {
  return channel ? siggen::ProfileOf(*channel).name : "white";
}

std::string SnrName(const std::optional<double>& snrDb) {
  return snrDb ? OffsetName(*snrDb) : "clean";
}

std::string OffsetName(double offsetHz) {
  char text[32];
  // The + flag keeps the sign on positive values too: 10 becomes "+10" and 0 becomes "+0".
  std::snprintf(text, sizeof text, "%+g", offsetHz);
  return text;
}

std::string CaseLabel(const FaxCase& c) {
  return std::to_string(c.linesPerMinute) + "/" + std::to_string(c.indexOfCooperation) + " " +
         ChannelName(c.channel) + " " + OffsetName(c.offsetHz) + " Hz " + SnrName(c.snrDb) +
         (c.snrDb ? " dB" : "");
}

}  // namespace measure
