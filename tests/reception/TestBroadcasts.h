#pragma once
// Broadcasts the reception tests receive, made in-process with the signal
// generators and written as WAV recordings.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "siggen/FaxBroadcast.h"
#include "siggen/FrequencyPlan.h"
#include "siggen/GreyImage.h"
#include "siggen/Renderer.h"

// The test chart, 1280 columns wide so that a column of the chart is a
// column of the received picture: a grey ramp from dark grey at the left
// to white, then a band that brightens from top to bottom, stripes, and a
// black bar whose column shows where every row starts. Nothing else is as
// dark as the bar, not even the start of the next line that a received
// row wraps into.
inline constexpr int kChartWidth = 1280;
inline constexpr int kBarColumn = 700;
inline constexpr int kBarWidth = 16;
siggen::GreyImage TestChart(int height);

// A short broadcast of `picture`: 5 s of start tone, 20 lines of phasing,
// 5 s of stop tone and 2 s of black.
siggen::FaxParameters ShortBroadcast(int linesPerMinute, int indexOfCooperation);

// A short broadcast at 120 lines a minute, index 576, of 40 chart lines,
// tuned 150 Hz low: black 1450 Hz, white 2250 Hz (centre kLowTunedHz).
inline constexpr double kLowTunedHz = 1850;
siggen::FaxBroadcast LowTunedBroadcast();

// Broadcasts sent one after the other, each starting where the previous
// one ends. Holds at least one before it is rendered.
class BackToBack : public siggen::FrequencyPlan {
 public:
  void Add(std::unique_ptr<siggen::FrequencyPlan> plan) { plans_.push_back(std::move(plan)); }
  double Duration() const override;
  double FrequencyAt(double t) const override;
  double HighestFrequency() const override;

 private:
  std::vector<std::unique_ptr<siggen::FrequencyPlan>> plans_;
};

// Two broadcasts of 120 lines a minute, index 576, the second following
// the first closely: 3 s of stop tone and no black after the first, 1 s of
// start tone before the second. Reception of the second must take the
// recording up where the first picture ended; a reception that skipped a
// capture block (2 s) after it would miss the start tone.
BackToBack CloseBroadcasts(const siggen::GreyImage& first, const siggen::GreyImage& second);

// Telex text preceded by about 20 s (at 50 baud) of "RY", on which the
// telex decoder's bit-length estimate settles before `message` begins.
// What is framed before it settles may leave the receiver in either case,
// and the sender shifts only when its own case changes: begin the message
// with a figure, whose figures shift sets the receiver right.
std::string AfterSettling(const std::string& message);

// Renders `plan` into a 44,100 Hz WAV file; false with `error` on failure.
bool WriteRecording(const siggen::FrequencyPlan& plan, const std::string& path, std::string& error,
                    const siggen::RenderOptions& options = {});
// The same, cut to whole capture blocks (2 s): the capture pads a last
// partial block with silence, which a NAVTEX decoder still locked on
// frames as damaged characters.
bool WriteWholeBlocks(const siggen::FrequencyPlan& plan, const std::string& path,
                      std::string& error);
// Samples as a 44,100 Hz WAV file.
bool WriteWav(const std::string& path, const std::vector<std::int16_t>& samples);
