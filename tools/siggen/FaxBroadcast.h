#pragma once
// A weather-fax broadcast as HF stations send it: start tone, phasing lines,
// the picture, stop tone, then black. Brightness is frequency: black at
// centre - deviation, white at centre + deviation; by default 1600 and
// 2400 Hz, where a receiver tuned 2000 Hz below the station's assigned
// frequency (a BFO offset of -2000 Hz) hears the +/-400 Hz shift.

#include <optional>
#include <string>

#include "siggen/FrequencyPlan.h"
#include "siggen/GreyImage.h"

namespace siggen {

struct FaxParameters {
  int linesPerMinute = 120;      // 60, 90, 120 or 240
  int indexOfCooperation = 576;  // 576 or 288
  double startSeconds = 5.0;     // start tone
  double phasingSeconds = 30.0;  // rounded to whole lines
  double stopSeconds = 5.0;      // stop tone
  double blackSeconds = 10.0;    // carrier left on black after the stop tone
  double centreHz = 2000.0;
  double deviationHz = 400.0;
  // Share of each phasing line taken by the white pulse at its start.
  double phasingPulseFraction = 0.05;
};

// The alternation rate of the start tone for an index of cooperation
// (300 Hz for 576, 675 Hz for 288), or nothing for another index.
std::optional<double> StartToneHz(int indexOfCooperation);
// The stop tone's alternation rate.
inline constexpr double kStopToneHz = 450.0;

// The receiver's pixel clock is a number of audio samples (at 22,050 per
// second) per pixel, times 1,000,000. At this value a 120 lines-per-minute
// line of 1280 pixels lasts exactly 0.5 s; the receiver's default is higher
// (8672620), so exact broadcasts come out slanted unless it is adjusted.
inline constexpr double kExactPixelClock = 22050.0 / 2560.0 * 1e6;
// The time stretch that makes a broadcast's lines last as long as a
// receiver with pixel clock skew takes to fill them.
inline double StretchForPixelClock(double skew) {
  return skew / kExactPixelClock;
}

bool CheckFaxParameters(const FaxParameters& parameters, std::string& error);

class FaxBroadcast : public FrequencyPlan {
 public:
  // The parameters must have passed CheckFaxParameters and the image must be
  // consistent (GreyImage::IsConsistent); a picture of no rows is allowed.
  FaxBroadcast(const FaxParameters& parameters, GreyImage image);

  double Duration() const override { return blackStart_ + parameters_.blackSeconds; }
  double FrequencyAt(double t) const override;
  double HighestFrequency() const override;

  double LineSeconds() const { return lineSeconds_; }
  int PhasingLines() const { return phasingLines_; }
  // Section boundaries in seconds from the start of the broadcast.
  double PhasingStart() const { return parameters_.startSeconds; }
  double PictureStart() const { return pictureStart_; }
  double StopStart() const { return stopStart_; }
  double BlackStart() const { return blackStart_; }

  double BlackHz() const { return parameters_.centreHz - parameters_.deviationHz; }
  double WhiteHz() const { return parameters_.centreHz + parameters_.deviationHz; }
  // The tone of a grey value: linear from black (0) to white (255).
  double ToneOf(int grey) const;

 private:
  double AlternatingTone(double sinceStart, double rateHz) const;
  double PhasingTone(double sinceStart) const;
  double PictureTone(double sinceStart) const;

  FaxParameters parameters_;
  GreyImage image_;
  double lineSeconds_;
  int phasingLines_;
  double pictureStart_;
  double stopStart_;
  double blackStart_;
};

}  // namespace siggen
