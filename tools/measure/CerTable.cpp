#include "measure/CerTable.h"

#include <cstdio>

#include "measure/NavtexRuns.h"
#include "siggen/HfChannels.h"
#include "siggen/Renderer.h"

namespace measure {

void CerOptions::Register(CLI::App& app) {
  app.add_option("--seeds", seeds, "noise seeds per ratio (4)")->check(CLI::PositiveNumber);
  app.add_option("--offset", offsetHz, "mistuning in hertz (0)");
  app.add_option("--ppm", clockPpm, "recorder clock error in parts per million (0)");
  app.add_option("--channel", channel,
                 "fading channel before the noise: " + siggen::HfChannelChoices());
  app.add_option("SNR_DB", snrs, "signal-to-noise ratios in 3 kHz (3 0 -3 -4.5 -6 -7 -7.5 -8)");
}

bool PrintCerTable(const std::string& title, const siggen::FrequencyPlan& plan,
                   const CerOptions& o, const ScoreRecording& score, std::string& error) {
  siggen::RenderOptions render;
  render.offsetHz = o.offsetHz;
  render.clockPpm = o.clockPpm;
  if (!o.channel.empty()) {
    render.channel = siggen::HfChannelNamed(o.channel);
    if (!render.channel) {
      error = "no channel " + o.channel + "; choose " + siggen::HfChannelChoices();
      return false;
    }
  }
  const std::string conditions = o.channel.empty() ? "white noise" : "channel " + o.channel;
  std::printf("%s, %s, %d seeds\nSNR dB  standard CER  enhanced CER\n", title.c_str(),
              conditions.c_str(), o.seeds);
  for (double snr : o.snrs) {
    ChainScores sum;
    for (int seed = 1; seed <= o.seeds; ++seed) {
      render.snrDb = snr;
      render.seed = render.channelSeed = static_cast<std::uint64_t>(seed);
      const std::vector<int> samples = CaptureSamples(plan, render);
      if (samples.empty()) {
        error = "the recording could not be made with these options";
        return false;
      }
      const ChainScores s = score(samples);
      sum.standard += s.standard;
      sum.enhanced += s.enhanced;
    }
    std::printf("%6.1f  %11.2f %%  %11.2f %%\n", snr, 100 * sum.standard / o.seeds,
                100 * sum.enhanced / o.seeds);
    std::fflush(stdout);
  }
  return true;
}

}  // namespace measure
