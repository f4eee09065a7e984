// sg-measure-telex: character error rates of the standard and the enhanced
// radio telex chains on generated broadcasts with white noise, several
// noise seeds per signal-to-noise ratio, scored by edit distance. The
// enhanced chain is scored on the whole message; the standard one on the
// text sent after its settling time, wherever that begins in its output.
//
//   sg-measure-telex [--seeds N] [--offset HZ] [--ppm PPM] [--channel NAME]
//                    [--baud B] [--shift HZ] [SNR_DB ...]

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "measure/CerTable.h"
#include "measure/NavtexRuns.h"
#include "measure/TelexRuns.h"
#include "measure/TextScore.h"
#include "siggen/TelexBroadcast.h"
#include "toolcli/CommandLine.h"
#include "toolcli/CommonOptions.h"

namespace {
const char kMessage[] =
    "ZCZC 151200 UTC DEC. GALE WARNING FOR SEA AREAS SHANNON, ROCKALL AND MALIN.\n"
    "SOUTHWEST GALE 8 TO STORM 10, VEERING WEST 9 LATER. SEA VERY ROUGH (6-8 M).\n"
    "RAIN THEN SQUALLY SHOWERS, VISIBILITY MODERATE OR POOR, 2 NM AT TIMES.\n"
    "LOW 962 HPA AT 55-30N 018-45W, MOVING NORTHEAST 25 KT, EXPECTED 59-00N 010-00W\n"
    "BY 131200 UTC. SHIPS ARE REQUESTED TO REPORT EVERY 3 HOURS. NNNN";

// The standard chain's share of the message: what was sent after it settled.
std::string AfterSettling(const std::string& sent, const siggen::TelexBroadcast& broadcast) {
  const double characters = measure::kStandardTelexSettlingSeconds / broadcast.CharacterSeconds();
  const auto skip = static_cast<std::size_t>(characters);
  return skip < sent.size() ? sent.substr(skip) : std::string();
}
}  // namespace

int main(int argc, char** argv) {
  const std::string program = "sg-measure-telex";
  measure::CerOptions options;
  siggen::TelexParameters parameters;
  CLI::App app("Character error rates of the standard and the enhanced radio telex chains\n"
               "on generated broadcasts: the enhanced chain on the whole message, the\n"
               "standard one on what was sent after its settling time.",
               program);
  toolcli::ApplyConventions(app);
  app.add_option("--baud", parameters.baud, "bits per second (50)")->check(CLI::PositiveNumber);
  app.add_option("--shift", parameters.shiftHz, "distance between the tones (170)")
      ->check(CLI::PositiveNumber);
  options.Register(app);
  const int parsed = toolcli::ParseCommandLine(app, argc, argv, std::cout, std::cerr);
  if (parsed >= 0) return parsed;
  std::string error;
  auto broadcast = siggen::TelexBroadcast::Create(parameters, kMessage, error);
  if (!broadcast) return toolcli::Fail(program, error, toolcli::kExitUsage, std::cerr);
  const std::string sent = measure::TelexPrinted(kMessage);
  const std::string settled = AfterSettling(sent, *broadcast);
  char title[120];
  std::snprintf(title, sizeof title, "Telex %.2f baud, %.0f Hz shift, %zu characters (standard: last %zu)",
                parameters.baud, parameters.shiftHz, sent.size(), settled.size());
  const bool done = measure::PrintCerTable(
      title, *broadcast, options,
      [&sent, &settled](const std::vector<int>& samples) {
        const std::string standard = measure::DecodeStandardTelex(samples);
        return measure::ChainScores{
            settled.empty() ? 1.0
                            : static_cast<double>(
                                  measure::EditDistanceAfterStart(settled, standard)) /
                                  static_cast<double>(settled.size()),
            measure::CharacterErrorRate(sent, measure::DecodeEnhancedTelex(samples))};
      },
      error);
  return done ? 0 : toolcli::Fail(program, error, toolcli::kExitUsage, std::cerr);
}
