#pragma once
// The enhanced NAVTEX decoder with recorders for its text and status, and
// recordings made in-process: generated broadcasts, noise, and broadcasts
// whose signal fades out and back while the noise stays.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "audio/FramePair.h"
#include "measure/NavtexRuns.h"
#include "siggen/GaussianNoise.h"
#include "siggen/NavtexBroadcast.h"
#include "siggen/Pcm16.h"
#include "siggen/Renderer.h"
#include "telex/TelexTestSupport.h"
#include "telex/enhanced/EnhancedNavtexDecoder.h"

struct EnhancedRun {
  std::string text;
  StatusRecorder status;
};

inline EnhancedRun DecodeEnhanced(const std::vector<int>& samples, double bitLength = 220.5) {
  EnhancedRun run;
  TextRecorder chars;
  CTelexText text(chars);
  auto decoder = std::make_unique<CEnhancedNavtexDecoder>(text, run.status);
  decoder->Reset(bitLength);
  for (int s : samples) decoder->ProcessSample(s);
  decoder->Flush();
  EXPECT_EQ(chars.text, text.tlxbuffer);
  run.text = text.tlxbuffer;
  return run;
}

inline const std::string kEnhancedMessage =
    "NITON NAVTEX. GALE WARNING 0600 UTC: SOUTHWEST 8, VEERING WEST 9 LATER.\n"
    "SEA STATE ROUGH (4-5 M). VISIBILITY POOR, 2 NM?";

inline std::string PrintedMessage(const std::string& header = "ZCZC EA01") {
  return measure::NavtexPrinted(header + "\n" + kEnhancedMessage + "\nNNNN\n");
}

inline siggen::NavtexBroadcast MakeBroadcast(const siggen::NavtexParameters& p = {}) {
  std::string error;
  auto broadcast = siggen::NavtexBroadcast::Create(p, kEnhancedMessage, error);
  EXPECT_TRUE(broadcast) << error;
  return std::move(*broadcast);
}

// 44,100 frames a second as the generator makes them, pairs averaged.
inline std::vector<int> PairsAveraged(const std::vector<double>& frames) {
  std::vector<int> samples;
  samples.reserve(frames.size() / 2);
  for (std::size_t i = 0; i + 1 < frames.size(); i += 2)
    samples.push_back(
        MeanOfFramePair(siggen::ToPcm16(frames[i]), siggen::ToPcm16(frames[i + 1])));
  return samples;
}

// The broadcast at `snrDb`, its signal scaled by gain(seconds) while the
// noise stays, with `padSeconds` of noise alone before and after it.
inline std::vector<int> FadedCapture(const siggen::FrequencyPlan& plan, double snrDb,
                                     std::uint64_t seed, const std::function<double(double)>& gain,
                                     double padSeconds = 0) {
  constexpr double kRate = 44100;
  siggen::RenderOptions noisy;
  noisy.snrDb = snrDb;
  siggen::RenderOptions clean;
  clean.amplitude = siggen::SignalAmplitude(noisy);
  const std::vector<std::int16_t> signal = siggen::RenderToVector(plan, clean);
  const double sigma = siggen::NoiseSigmaFor(snrDb, *clean.amplitude, kRate);
  siggen::GaussianNoise noise(seed);
  const auto pad = static_cast<std::size_t>(padSeconds * kRate);
  std::vector<double> frames(signal.size() + 2 * pad);
  for (std::size_t i = 0; i < frames.size(); ++i) {
    double value = sigma * noise.Next();
    if (i >= pad && i - pad < signal.size())
      value += gain(static_cast<double>(i - pad) / kRate) * signal[i - pad] / 32767.0;
    frames[i] = value;
  }
  return PairsAveraged(frames);
}
