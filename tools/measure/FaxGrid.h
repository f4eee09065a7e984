#pragma once
// The grid of the fax measurement: speeds, indices of cooperation, noise,
// mistuning and channel, each point a short broadcast of the measurement
// chart in the 1.9 kHz convention (black 1500 Hz, white 2300 Hz, the tuning
// offset moving both), rendered as the capture receives it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "siggen/FaxBroadcast.h"
#include "siggen/HfChannels.h"
#include "siggen/Renderer.h"

namespace measure {

// Stations are commonly received with the tones centred here, 100 Hz below
// the receiver's own scale (black 1600 Hz, white 2400 Hz).
inline constexpr double kConventionCentreHz = 1900;
inline constexpr double kDeviationHz = 400;
// Short enough that the whole grid runs in minutes, long enough for the
// chart's ramp, steps and fine lines to weigh in the score.
inline constexpr int kChartLines = 64;
inline constexpr int kPhasingLines = 20;

struct FaxCase {
  int linesPerMinute = 120;
  int indexOfCooperation = 576;
  std::optional<double> snrDb;               // none: noise-free
  double offsetHz = 0;                       // from the convention's centre
  std::optional<siggen::HfChannel> channel;  // none: white noise only
};

struct FaxGrid {
  std::vector<int> linesPerMinute{60, 90, 120, 240};
  std::vector<int> indices{576, 288};
  std::vector<std::optional<double>> snrs{std::nullopt, 20, 10, 3};
  std::vector<double> offsets{-150, 0, 100, 300};
  std::vector<std::optional<siggen::HfChannel>> channels{std::nullopt, siggen::HfChannel::Moderate};
};

// Every combination, speed first, then index, channel, offset and noise.
std::vector<FaxCase> GridCases(const FaxGrid& grid);

// The broadcast of a case with its tones centred at `centreHz`.
siggen::FaxParameters CaseParameters(const FaxCase& c, double centreHz);
// What the station sends for the case: the convention's tones moved by the
// offset.
siggen::FaxBroadcast CaseBroadcast(const FaxCase& c);
// The same broadcast exactly on the receiver's own tone scale: the picture
// an ideal receiver is scored against.
siggen::FaxBroadcast SourceBroadcast(int linesPerMinute, int indexOfCooperation);
siggen::RenderOptions CaseRender(const FaxCase& c, std::uint64_t seed);

// "white" for white noise only, else the channel's name.
std::string ChannelName(const std::optional<siggen::HfChannel>& channel);
// "clean" for no noise, else the ratio in dB with its sign.
std::string SnrName(const std::optional<double>& snrDb);
// The offset in hertz with its sign.
std::string OffsetName(double offsetHz);
// "120/576 moderate -150 Hz +10 dB": a case in a few words.
std::string CaseLabel(const FaxCase& c);

}  // namespace measure
