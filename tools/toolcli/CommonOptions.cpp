#include "toolcli/CommonOptions.h"

#include <iomanip>
#include <ostream>

#include "toolcli/NumberOptions.h"

namespace toolcli {
namespace {

CLI::Validator ChannelName() {
  return CLI::Validator(
      [](std::string& name) -> std::string {
        if (siggen::HfChannelNamed(name)) return {};
        return "no channel is called \"" + name + "\": choose " + siggen::HfChannelChoices();
      },
      "");
}

}  // namespace

void CommonOptions::Register(CLI::App& app) {
  app.add_option("-o,--output", output, "WAV file to write")->type_name("FILE")->required();
  AddNumber(app, "--rate", render.sampleRate, "HZ", "sample rate of the recording (default 44100)",
            Sign::AboveZero);
  AddNumber(app, "--noise", render.snrDb, "SNR_DB",
            "add white Gaussian noise: signal-to-noise ratio in decibels in a 3 kHz bandwidth",
            Sign::Any);
  AddNumber(app, "--seed", seed, "N",
            "seed of the noise (default 1): the same seed gives the same recording");
  app.add_option("--channel", channel,
                 "put the signal through a two-path Rayleigh-fading HF channel before the noise: "
                 "good (0.5 ms, 0.1 Hz), moderate (1 ms, 0.5 Hz), poor (2 ms, 1 Hz) or flutter "
                 "(0.5 ms, 10 Hz); the noise keeps the mean signal-to-noise ratio")
      ->type_name("NAME")
      ->check(ChannelName());
  AddNumber(app, "--channel-seed", channelSeed, "N",
            "seed of the fading (default 1): the same seed gives the same fades");
  AddNumber(app, "--offset", render.offsetHz, "HZ",
            "shift every tone by this many hertz (mistuning)", Sign::Any);
  AddNumber(app, "--clock-ppm", render.clockPpm, "PPM",
            "sample-clock error of the recorder in parts per million: positive takes more "
            "samples per second than the file says (longer, lower)",
            Sign::Any);
  AddNumber(app, "--level", render.amplitude, "FRACTION",
            "peak level of the tone, 1 = full scale (default 0.5, lower with noise so that "
            "nothing clips)",
            Sign::AboveZero);
}

siggen::RenderOptions CommonOptions::Render() const {
  siggen::RenderOptions options = render;
  options.seed = seed;
  options.channelSeed = channelSeed;
  if (!channel.empty()) options.channel = siggen::HfChannelNamed(channel);
  return options;
}

int WriteRecording(const std::string& program, const siggen::FrequencyPlan& plan,
                   const CommonOptions& options, std::ostream& out, std::ostream& errors) {
  const siggen::RenderOptions render = options.Render();
  std::string error;
  if (!siggen::CheckRenderOptions(plan, render, error))
    return Fail(program, error, kExitUsage, errors);
  if (!siggen::RenderToWav(plan, render, options.output, error))
    return Fail(program, error, kExitFailure, errors);
  const long long frames = siggen::RenderedFrames(plan, render);
  out << options.output << ": " << std::fixed << std::setprecision(2)
      << static_cast<double>(frames) / render.sampleRate << " s, " << frames << " frames at "
      << render.sampleRate << " Hz\n";
  return kExitOk;
}

int Fail(const std::string& program, const std::string& error, int status, std::ostream& errors) {
  errors << program << ": " << error << "\n";
  return status;
}

}  // namespace toolcli
