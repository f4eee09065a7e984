#include "siggen/Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>

#include "siggen/GaussianNoise.h"
#include "siggen/Pcm16.h"
#include "siggen/PhaseOscillator.h"
#include "siggen/SampleClock.h"
#include "siggen/WattersonChannel.h"
#include "siggen/WavFileSink.h"

namespace siggen {
namespace {

constexpr double kCleanAmplitude = 0.5;
// With noise, signal plus noise are kept near this RMS level (of full
// scale): 4.5 standard deviations of head room, so about one sample in
// 100,000 clips.
constexpr double kNoisyRms = 0.22;
// A Rayleigh-faded tone's power is exponentially distributed about its
// mean: at half the amplitude it exceeds full scale for about e^-16 of
// the time without noise.
constexpr double kFadingHeadroom = 0.5;

double NoiseToSignalRatio(double snrDb, double sampleRate) {
  // Noise variance per unit of tone amplitude squared.
  const double sigma = NoiseSigmaFor(snrDb, 1.0, sampleRate);
  return sigma * sigma;
}

SampleClock ClockOf(const RenderOptions& options) {
  return SampleClock(options.sampleRate, options.clockPpm, options.timeStretch);
}

// The transmitted tone as the recorder receives it, before the noise.
class Reception {
 public:
  Reception(const RenderOptions& options, double sampleRate)
      : amplitude_(SignalAmplitude(options)), sampleRate_(sampleRate) {
    if (options.channel)
      channel_.emplace(ProfileOf(*options.channel), sampleRate, options.channelSeed);
  }

  double Next(double frequencyHz) {
    if (!channel_) return amplitude_ * oscillator_.Next(frequencyHz, sampleRate_);
    // The oscillator gives the analytic tone directly, so the channel needs
    // no Hilbert transformer (whose length and ripple would blur the
    // keying); its imaginary part is the tone Next() makes.
    return amplitude_ * channel_->Process(oscillator_.NextPhasor(frequencyHz, sampleRate_)).imag();
  }

 private:
  double amplitude_;
  double sampleRate_;
  PhaseOscillator oscillator_;
  std::optional<WattersonChannel> channel_;
};

}  // namespace

double SignalAmplitude(const RenderOptions& options) {
  if (options.amplitude) return *options.amplitude;
  const double headroom = options.channel ? kFadingHeadroom : 1.0;
  if (!options.snrDb) return headroom * kCleanAmplitude;
  const double ratio = NoiseToSignalRatio(*options.snrDb, options.sampleRate);
  return headroom * std::min(kCleanAmplitude, kNoisyRms / std::sqrt(0.5 + ratio));
}

bool CheckRenderOptions(const FrequencyPlan& plan, const RenderOptions& options,
                        std::string& error) {
  if (options.sampleRate < 8000 || options.sampleRate > 384000) {
    error = "the sample rate must lie between 8000 and 384000 Hz";
    return false;
  }
  if (!(std::fabs(options.clockPpm) < 100000.0)) {
    error = "the clock error must be smaller than 100000 ppm";
    return false;
  }
  if (!(options.timeStretch > 0.5 && options.timeStretch < 2.0)) {
    error = "the time stretch must lie between 0.5 and 2";
    return false;
  }
  if (options.amplitude && !(*options.amplitude > 0.0 && *options.amplitude <= 1.0)) {
    error = "the level must be above 0 and at most 1 (full scale)";
    return false;
  }
  if (options.snrDb && !std::isfinite(*options.snrDb)) {
    error = "the signal-to-noise ratio must be a finite number of decibels";
    return false;
  }
  const double highest = plan.HighestFrequency() + options.offsetHz;
  if (highest >= options.sampleRate / 2.0) {
    error = "a tone of " + std::to_string(highest) + " Hz does not fit below half the sample rate";
    return false;
  }
  return true;
}

long long RenderedFrames(const FrequencyPlan& plan, const RenderOptions& options) {
  return ClockOf(options).FramesFor(plan.Duration());
}

bool Render(const FrequencyPlan& plan, const RenderOptions& options, SampleSink& sink,
            std::string& error) {
  if (!CheckRenderOptions(plan, options, error)) return false;
  const SampleClock clock = ClockOf(options);
  const double amplitude = SignalAmplitude(options);
  const double sigma =
      options.snrDb ? NoiseSigmaFor(*options.snrDb, amplitude, options.sampleRate) : 0.0;
  Reception reception(options, clock.TrueRate());
  GaussianNoise noise(options.seed);
  std::array<std::int16_t, 4096> block{};
  const long long frames = clock.FramesFor(plan.Duration());
  for (long long start = 0; start < frames; start += static_cast<long long>(block.size())) {
    const auto count = static_cast<std::size_t>(
        std::min<long long>(static_cast<long long>(block.size()), frames - start));
    for (std::size_t i = 0; i < count; ++i) {
      const double t = clock.TimeOf(start + static_cast<long long>(i));
      const double frequency = plan.FrequencyAt(t) + options.offsetHz;
      double value = reception.Next(frequency);
      if (sigma > 0.0) value += sigma * noise.Next();
      block[i] = ToPcm16(value);
    }
    if (!sink.Write(block.data(), count)) {
      error = sink.Error();
      return false;
    }
  }
  return true;
}

bool RenderToWav(const FrequencyPlan& plan, const RenderOptions& options, const std::string& path,
                 std::string& error) {
  if (!CheckRenderOptions(plan, options, error)) return false;
  WavFileSink file;
  if (!file.Open(path, options.sampleRate)) {
    error = file.Error();
    return false;
  }
  if (!Render(plan, options, file, error) || !file.Close()) {
    if (error.empty()) error = file.Error();
    file.Close();
    // A cut-off recording would pass for a whole one: leave none behind.
    std::remove(path.c_str());
    return false;
  }
  return true;
}

std::vector<std::int16_t> RenderToVector(const FrequencyPlan& plan, const RenderOptions& options) {
  VectorSink sink;
  std::string error;
  if (!Render(plan, options, sink, error)) return {};
  return std::move(sink.Samples());
}

}  // namespace siggen
