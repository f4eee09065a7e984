#include "siggen/FaxBroadcast.h"

#include <algorithm>
#include <cmath>

namespace siggen {

std::optional<double> StartToneHz(int indexOfCooperation) {
  if (indexOfCooperation == 576) return 300.0;
  if (indexOfCooperation == 288) return 675.0;
  return std::nullopt;
}

bool CheckFaxParameters(const FaxParameters& p, std::string& error) {
  const int lpm = p.linesPerMinute;
  if (lpm != 60 && lpm != 90 && lpm != 120 && lpm != 240) {
    error = "lines per minute must be 60, 90, 120 or 240";
    return false;
  }
  if (!StartToneHz(p.indexOfCooperation)) {
    error = "the index of cooperation must be 576 or 288";
    return false;
  }
  for (double seconds : {p.startSeconds, p.phasingSeconds, p.stopSeconds, p.blackSeconds}) {
    if (!(seconds >= 0.0 && seconds <= 36000.0)) {
      error = "section lengths must lie between 0 and 36000 seconds";
      return false;
    }
  }
  if (!(p.deviationHz > 0.0) || !(p.centreHz - p.deviationHz > 0.0)) {
    error = "the deviation must be positive and smaller than the centre frequency";
    return false;
  }
  if (!(p.phasingPulseFraction > 0.0 && p.phasingPulseFraction < 1.0)) {
    error = "the phasing pulse must take a share of the line between 0 and 1";
    return false;
  }
  return true;
}

FaxBroadcast::FaxBroadcast(const FaxParameters& parameters, GreyImage image)
    : parameters_(parameters),
      image_(std::move(image)),
      lineSeconds_(60.0 / parameters.linesPerMinute),
      // Whole phasing lines, so the picture's lines continue the grid the
      // receiver locked on to.
      phasingLines_(static_cast<int>(std::lround(parameters.phasingSeconds / lineSeconds_))),
      pictureStart_(parameters.startSeconds + phasingLines_ * lineSeconds_),
      stopStart_(pictureStart_ + image_.height * lineSeconds_),
      blackStart_(stopStart_ + parameters.stopSeconds) {}

double FaxBroadcast::ToneOf(int grey) const {
  return BlackHz() + (WhiteHz() - BlackHz()) * grey / 255.0;
}

double FaxBroadcast::HighestFrequency() const {
  return std::max(WhiteHz(), BlackHz());
}

double FaxBroadcast::AlternatingTone(double sinceStart, double rateHz) const {
  const double cycles = sinceStart * rateHz;
  return cycles - std::floor(cycles) < 0.5 ? BlackHz() : WhiteHz();
}

double FaxBroadcast::PhasingTone(double sinceStart) const {
  const double lines = sinceStart / lineSeconds_;
  return lines - std::floor(lines) < parameters_.phasingPulseFraction ? WhiteHz() : BlackHz();
}

double FaxBroadcast::PictureTone(double sinceStart) const {
  const double lines = sinceStart / lineSeconds_;
  const int row = std::min(static_cast<int>(lines), image_.height - 1);
  const int column =
      std::min(static_cast<int>((lines - std::floor(lines)) * image_.width), image_.width - 1);
  return ToneOf(image_.At(column, row));
}

double FaxBroadcast::FrequencyAt(double t) const {
  if (t < PhasingStart()) return AlternatingTone(t, *StartToneHz(parameters_.indexOfCooperation));
  if (t < pictureStart_) return PhasingTone(t - PhasingStart());
  if (t < stopStart_) return PictureTone(t - pictureStart_);
  if (t < blackStart_) return AlternatingTone(t - stopStart_, kStopToneHz);
  return BlackHz();
}

}  // namespace siggen
