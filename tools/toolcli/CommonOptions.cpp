#include "toolcli/CommonOptions.h"

#include <iomanip>
#include <ostream>

namespace toolcli {

void CommonOptions::Register(ArgParser& parser) {
  parser.AddString("output", "FILE", "WAV file to write (required)", output, 'o');
  parser.AddInt("rate", "HZ", "sample rate of the recording (default 44100)", render.sampleRate);
  parser.AddOptionalDouble("noise", "SNR_DB",
                           "add white Gaussian noise: signal-to-noise ratio in decibels "
                           "in a 3 kHz bandwidth",
                           render.snrDb);
  parser.AddUnsigned("seed", "N",
                     "seed of the noise (default 1): the same seed gives the "
                     "same recording",
                     seed);
  parser.AddDouble("offset", "HZ", "shift every tone by this many hertz (mistuning)",
                   render.offsetHz);
  parser.AddDouble("clock-ppm", "PPM",
                   "sample-clock error of the recorder in parts per million: positive "
                   "takes more samples per second than the file says (longer, lower)",
                   render.clockPpm);
  parser.AddOptionalDouble("level", "FRACTION",
                           "peak level of the tone, 1 = full scale (default 0.5, lower "
                           "with noise so that nothing clips)",
                           render.amplitude);
}

bool CommonOptions::Check(const std::string& program, std::ostream& errors) const {
  if (output.empty()) {
    errors << program << ": no output file: give one with --output FILE\n";
    return false;
  }
  return true;
}

siggen::RenderOptions CommonOptions::Render() const {
  siggen::RenderOptions options = render;
  options.seed = seed;
  return options;
}

int WriteRecording(const std::string& program, const siggen::FrequencyPlan& plan,
                   const CommonOptions& options, std::ostream& out, std::ostream& errors) {
  const siggen::RenderOptions render = options.Render();
  std::string error;
  if (!siggen::CheckRenderOptions(plan, render, error)) {
    errors << program << ": " << error << "\n";
    return kExitUsage;
  }
  if (!siggen::RenderToWav(plan, render, options.output, error)) {
    errors << program << ": " << error << "\n";
    return kExitFailure;
  }
  const long long frames = siggen::RenderedFrames(plan, render);
  out << options.output << ": " << std::fixed << std::setprecision(2)
      << static_cast<double>(frames) / render.sampleRate << " s, " << frames << " frames at "
      << render.sampleRate << " Hz\n";
  return kExitOk;
}

int ParseCommandLine(const std::string& program, ArgParser& parser, const CommonOptions& common,
                     int argc, const char* const* argv, std::ostream& out, std::ostream& errors) {
  switch (parser.Parse(argc, argv, errors)) {
    case ArgParser::Outcome::Help:
      out << parser.Usage();
      return kExitOk;
    case ArgParser::Outcome::Error:
      return kExitUsage;
    case ArgParser::Outcome::Run:
      break;
  }
  if (!common.Check(program, errors)) return kExitUsage;
  return -1;
}

}  // namespace toolcli
