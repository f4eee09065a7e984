// sg-measure-navtex: character error rates of the standard and the enhanced
// NAVTEX chains on generated broadcasts with white noise, several noise
// seeds per signal-to-noise ratio, scored against the whole printed text
// (header to NNNN) by edit distance.
//
//   sg-measure-navtex [--seeds N] [--offset HZ] [--ppm PPM] [--channel NAME] [SNR_DB ...]

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "measure/CerTable.h"
#include "measure/NavtexRuns.h"
#include "measure/TextScore.h"
#include "siggen/NavtexBroadcast.h"
#include "toolcli/CommandLine.h"
#include "toolcli/CommonOptions.h"

namespace {
const char kMessage[] =
    "NITON NAVTEX. GALE WARNING 0600 UTC: SOUTHWEST 8, VEERING WEST 9 LATER.\n"
    "SEA STATE ROUGH (4-5 M). VISIBILITY POOR, 2 NM.\n"
    "WIGHT PORTLAND PLYMOUTH: WEST 7 TO SEVERE GALE 9, OCCASIONALLY STORM 10 LATER.\n"
    "RAIN THEN SQUALLY SHOWERS. MODERATE OR POOR, OCCASIONALLY GOOD.\n"
    "POSITION 50-12N 004-31W, 49-58N 005-02W. BUOY ADRIFT NEAR 50-07N 005-44W.";

}  // namespace

int main(int argc, char** argv) {
  const std::string program = "sg-measure-navtex";
  measure::CerOptions options;
  CLI::App app("Character error rates of the standard and the enhanced NAVTEX chains on\n"
               "generated broadcasts, scored against the whole printed text.",
               program);
  toolcli::ApplyConventions(app);
  options.Register(app);
  const int parsed = toolcli::ParseCommandLine(app, argc, argv, std::cout, std::cerr);
  if (parsed >= 0) return parsed;
  std::string error;
  auto broadcast = siggen::NavtexBroadcast::Create({}, kMessage, error);
  if (!broadcast) return toolcli::Fail(program, error, toolcli::kExitFailure, std::cerr);
  const std::string sent =
      measure::NavtexPrinted(std::string("ZCZC EA01\n") + kMessage + "\nNNNN\n");
  const bool done = measure::PrintCerTable(
      "NAVTEX, " + std::to_string(sent.size()) + " characters", *broadcast, options,
      [&sent](const std::vector<int>& samples) {
        return measure::ChainScores{
            measure::CharacterErrorRate(sent, measure::DecodeStandardNavtex(samples)),
            measure::CharacterErrorRate(sent, measure::DecodeEnhancedNavtex(samples))};
      },
      error);
  return done ? 0 : toolcli::Fail(program, error, toolcli::kExitUsage, std::cerr);
}
