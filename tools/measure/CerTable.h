#pragma once
// What the text measurement programs share: their common options (seeds,
// mistuning, clock error, fading channel, the signal-to-noise ratios) and
// the table of character error rates, one row per ratio, averaged over the
// noise seeds, the standard chain beside the enhanced one.

#include <CLI/CLI.hpp>
#include <functional>
#include <string>
#include <vector>

#include "siggen/FrequencyPlan.h"

namespace measure {

struct CerOptions {
  int seeds = 4;
  double offsetHz = 0;
  double clockPpm = 0;
  std::string channel;  // empty: white noise only
  std::vector<double> snrs{3, 0, -3, -4.5, -6, -7, -7.5, -8};

  void Register(CLI::App& app);
};

struct ChainScores {
  double standard = 0;  // character error rates, 0 ... 1 and above
  double enhanced = 0;
};
// Decodes one recording (22,050 samples a second) with both chains.
using ScoreRecording = std::function<ChainScores(const std::vector<int>& samples)>;

// Prints the table on standard output; false with `error` when the options
// cannot make a recording.
// `title` names the broadcast in the table's first line.
bool PrintCerTable(const std::string& title, const siggen::FrequencyPlan& plan,
                   const CerOptions& options, const ScoreRecording& score, std::string& error);

}  // namespace measure
