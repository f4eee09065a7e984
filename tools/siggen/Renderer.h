#pragma once
// Turns a broadcast's frequency plan into recorded audio: one continuous-phase
// oscillator, the receiver's tuning offset, the recorder's clock error, an HF
// fading channel and white noise, written as mono 16-bit samples.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "siggen/FrequencyPlan.h"
#include "siggen/HfChannels.h"
#include "siggen/SampleSink.h"

namespace siggen {

struct RenderOptions {
  int sampleRate = 44100;           // written into the file
  double offsetHz = 0.0;            // added to every tone (mistuning)
  double clockPpm = 0.0;            // recorder clock error, parts per million
  double timeStretch = 1.0;         // broadcast runs this much slower, same tones
  std::optional<double> snrDb;      // white noise, SNR in a 3 kHz bandwidth
  std::uint64_t seed = 1;           // noise seed
  std::optional<double> amplitude;  // peak of the tone, 1.0 = full scale
  // Fading before the noise, which keeps the mean power: the SNR is the
  // mean SNR over the fades.
  std::optional<HfChannel> channel;
  std::uint64_t channelSeed = 1;  // fading seed, apart from the noise's
};

// The tone's peak amplitude (before fading): as given, else 0.5 of full
// scale, reduced when noise is added so that signal and noise together
// rarely clip, and halved again on a fading channel, whose peaks rise well
// above its mean.
double SignalAmplitude(const RenderOptions& options);

// Checks the options and that the plan's tones, shifted by the offset, stay
// below half the sample rate.
bool CheckRenderOptions(const FrequencyPlan& plan, const RenderOptions& options,
                        std::string& error);

long long RenderedFrames(const FrequencyPlan& plan, const RenderOptions& options);

bool Render(const FrequencyPlan& plan, const RenderOptions& options, SampleSink& sink,
            std::string& error);
bool RenderToWav(const FrequencyPlan& plan, const RenderOptions& options, const std::string& path,
                 std::string& error);
// Empty on invalid options.
std::vector<std::int16_t> RenderToVector(const FrequencyPlan& plan, const RenderOptions& options);

}  // namespace siggen
