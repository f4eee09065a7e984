#pragma once
// The options every generator shares (output file, sample rate, noise,
// mistuning, clock error, level) and the step that renders a broadcast into
// the WAV file they describe.

#include <iosfwd>
#include <string>

#include "siggen/FrequencyPlan.h"
#include "siggen/Renderer.h"
#include "toolcli/ArgParser.h"

namespace toolcli {

struct CommonOptions {
  std::string output;
  siggen::RenderOptions render;
  unsigned long long seed = 1;

  void Register(ArgParser& parser);
  // False, with a message, when no output file was named.
  bool Check(const std::string& program, std::ostream& errors) const;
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

// The common beginning of every generator's main: parses the command line,
// prints --help, and checks the shared options. Returns -1 to go on, else the
// exit status to end with.
int ParseCommandLine(const std::string& program, ArgParser& parser, const CommonOptions& common,
                     int argc, const char* const* argv, std::ostream& out, std::ostream& errors);

}  // namespace toolcli
