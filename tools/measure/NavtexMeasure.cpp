// sg-measure-navtex: character error rates of the standard and the enhanced
// NAVTEX chains on generated broadcasts with white noise, several noise
// seeds per signal-to-noise ratio, scored against the whole printed text
// (header to NNNN) by edit distance.
//
//   sg-measure-navtex [--seeds N] [--offset HZ] [--ppm PPM] [SNR_DB ...]

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "measure/NavtexRuns.h"
#include "measure/TextScore.h"
#include "siggen/NavtexBroadcast.h"

namespace {
const char kMessage[] =
    "NITON NAVTEX. GALE WARNING 0600 UTC: SOUTHWEST 8, VEERING WEST 9 LATER.\n"
    "SEA STATE ROUGH (4-5 M). VISIBILITY POOR, 2 NM.\n"
    "WIGHT PORTLAND PLYMOUTH: WEST 7 TO SEVERE GALE 9, OCCASIONALLY STORM 10 LATER.\n"
    "RAIN THEN SQUALLY SHOWERS. MODERATE OR POOR, OCCASIONALLY GOOD.\n"
    "POSITION 50-12N 004-31W, 49-58N 005-02W. BUOY ADRIFT NEAR 50-07N 005-44W.";

struct Options {
  int seeds = 4;
  double offsetHz = 0;
  double ppm = 0;
  std::vector<double> snrs;
};

bool Parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const bool hasValue = i + 1 < argc;
    if (std::strcmp(argv[i], "--seeds") == 0 && hasValue)
      o.seeds = std::atoi(argv[++i]);
    else if (std::strcmp(argv[i], "--offset") == 0 && hasValue)
      o.offsetHz = std::atof(argv[++i]);
    else if (std::strcmp(argv[i], "--ppm") == 0 && hasValue)
      o.ppm = std::atof(argv[++i]);
    else if (argv[i][0] == '-' && !(argv[i][1] >= '0' && argv[i][1] <= '9'))
      return false;
    else
      o.snrs.push_back(std::atof(argv[i]));
  }
  if (o.snrs.empty()) o.snrs = {3, 0, -3, -4.5, -6, -7, -7.5, -8};
  return o.seeds > 0;
}
}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!Parse(argc, argv, o)) {
    std::fprintf(stderr, "usage: sg-measure-navtex [--seeds N] [--offset HZ] [--ppm PPM] [SNR_DB ...]\n");
    return 2;
  }
  std::string error;
  auto broadcast = siggen::NavtexBroadcast::Create({}, kMessage, error);
  if (!broadcast) {
    std::fprintf(stderr, "sg-measure-navtex: %s\n", error.c_str());
    return 1;
  }
  const std::string sent = measure::NavtexPrinted(std::string("ZCZC EA01\n") + kMessage + "\nNNNN\n");
  std::printf("SNR dB  standard CER  enhanced CER   (%d seeds, %zu characters)\n", o.seeds,
              sent.size());
  for (double snr : o.snrs) {
    double standard = 0, enhanced = 0;
    for (int seed = 1; seed <= o.seeds; ++seed) {
      siggen::RenderOptions options;
      options.snrDb = snr;
      options.seed = static_cast<std::uint64_t>(seed);
      options.offsetHz = o.offsetHz;
      options.clockPpm = o.ppm;
      const std::vector<int> samples = measure::CaptureSamples(*broadcast, options);
      standard += measure::CharacterErrorRate(sent, measure::DecodeStandardNavtex(samples));
      enhanced += measure::CharacterErrorRate(sent, measure::DecodeEnhancedNavtex(samples));
    }
    std::printf("%6.1f  %11.2f %%  %11.2f %%\n", snr, 100 * standard / o.seeds,
                100 * enhanced / o.seeds);
  }
  return 0;
}
