#pragma once
// The options every generator shares (output file, sample rate, noise,
// fading channel, mistuning, clock error, level) and the step that renders a broadcast into
// the WAV file they describe.

#include <CLI/CLI.hpp>
#include <iosfwd>
#include <string>

#include "siggen/FrequencyPlan.h"
#include "siggen/Renderer.h"

namespace toolcli {

struct CommonOptions {
  std::string output;
  siggen::RenderOptions render;
  unsigned long long seed = 1;
  std::string channel;  // a name of siggen::HfChannelNamed, or empty for none
  unsigned long long channelSeed = 1;

  void Register(CLI::App& app);
  siggen::RenderOptions Render() const;
};

// Renders the plan into the output file and reports what was written.
// Returns the process exit status.
int WriteRecording(const std::string& program, const siggen::FrequencyPlan& plan,
                   const CommonOptions& options, std::ostream& out, std::ostream& errors);

// Exit statuses of the generator tools.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;  // the recording could not be made
inline constexpr int kExitUsage = 2;    // the command line was wrong

// Reports "program: error" on `errors` and returns `status`, to end with.
int Fail(const std::string& program, const std::string& error, int status, std::ostream& errors);

}  // namespace toolcli
