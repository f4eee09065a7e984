// sg-measure-telex: character error rates of the standard and the enhanced
// radio telex chains on generated broadcasts with white noise, several
// noise seeds per signal-to-noise ratio, scored by edit distance. The
// enhanced chain is scored on the whole message; the standard one on the
// text sent after its settling time, wherever that begins in its output.
//
//   sg-measure-telex [--seeds N] [--offset HZ] [--baud B] [--shift HZ] [SNR_DB ...]

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "measure/NavtexRuns.h"
#include "measure/TelexRuns.h"
#include "measure/TextScore.h"
#include "siggen/TelexBroadcast.h"

namespace {
const char kMessage[] =
    "ZCZC 151200 UTC DEC. GALE WARNING FOR SEA AREAS SHANNON, ROCKALL AND MALIN.\n"
    "SOUTHWEST GALE 8 TO STORM 10, VEERING WEST 9 LATER. SEA VERY ROUGH (6-8 M).\n"
    "RAIN THEN SQUALLY SHOWERS, VISIBILITY MODERATE OR POOR, 2 NM AT TIMES.\n"
    "LOW 962 HPA AT 55-30N 018-45W, MOVING NORTHEAST 25 KT, EXPECTED 59-00N 010-00W\n"
    "BY 131200 UTC. SHIPS ARE REQUESTED TO REPORT EVERY 3 HOURS. NNNN";

struct Options {
  int seeds = 4;
  double offsetHz = 0;
  double baud = 50;
  double shiftHz = 170;
  std::vector<double> snrs;
};

bool Parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const bool hasValue = i + 1 < argc;
    if (std::strcmp(argv[i], "--seeds") == 0 && hasValue)
      o.seeds = std::atoi(argv[++i]);
    else if (std::strcmp(argv[i], "--offset") == 0 && hasValue)
      o.offsetHz = std::atof(argv[++i]);
    else if (std::strcmp(argv[i], "--baud") == 0 && hasValue)
      o.baud = std::atof(argv[++i]);
    else if (std::strcmp(argv[i], "--shift") == 0 && hasValue)
      o.shiftHz = std::atof(argv[++i]);
    else if (argv[i][0] == '-' && !(argv[i][1] >= '0' && argv[i][1] <= '9'))
      return false;
    else
      o.snrs.push_back(std::atof(argv[i]));
  }
  if (o.snrs.empty()) o.snrs = {3, 0, -3, -4.5, -6, -7, -7.5, -8};
  return o.seeds > 0;
}

// The standard chain's share of the message: what was sent after it settled.
std::string AfterSettling(const std::string& sent, const siggen::TelexBroadcast& broadcast) {
  const double characters = measure::kStandardTelexSettlingSeconds / broadcast.CharacterSeconds();
  const auto skip = static_cast<std::size_t>(characters);
  return skip < sent.size() ? sent.substr(skip) : std::string();
}
}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!Parse(argc, argv, o)) {
    std::fprintf(stderr,
                 "usage: sg-measure-telex [--seeds N] [--offset HZ] [--baud B] [--shift HZ] "
                 "[SNR_DB ...]\n");
    return 2;
  }
  siggen::TelexParameters parameters;
  parameters.baud = o.baud;
  parameters.shiftHz = o.shiftHz;
  std::string error;
  auto broadcast = siggen::TelexBroadcast::Create(parameters, kMessage, error);
  if (!broadcast) {
    std::fprintf(stderr, "sg-measure-telex: %s\n", error.c_str());
    return 1;
  }
  const std::string sent = measure::TelexPrinted(kMessage);
  const std::string settled = AfterSettling(sent, *broadcast);
  std::printf("%.2f baud, %.0f Hz shift, %d seeds, %zu characters (standard: last %zu)\n", o.baud,
              o.shiftHz, o.seeds, sent.size(), settled.size());
  std::printf("SNR dB  standard CER  enhanced CER\n");
  for (double snr : o.snrs) {
    double standard = 0, enhanced = 0;
    for (int seed = 1; seed <= o.seeds; ++seed) {
      siggen::RenderOptions options;
      options.snrDb = snr;
      options.seed = static_cast<std::uint64_t>(seed);
      options.offsetHz = o.offsetHz;
      const std::vector<int> samples = measure::CaptureSamples(*broadcast, options);
      const std::string standardText = measure::DecodeStandardTelex(samples);
      standard += settled.empty() ? 1.0
                                  : static_cast<double>(measure::EditDistanceAfterStart(
                                        settled, standardText)) /
                                        static_cast<double>(settled.size());
      enhanced += measure::CharacterErrorRate(sent, measure::DecodeEnhancedTelex(samples));
    }
    std::printf("%6.1f  %11.2f %%  %11.2f %%\n", snr, 100 * standard / o.seeds,
                100 * enhanced / o.seeds);
  }
  return 0;
}
