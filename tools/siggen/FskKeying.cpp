#include "siggen/FskKeying.h"

#include <algorithm>
#include <cmath>

#include "siggen/CodePattern.h"

namespace siggen {

FskTones TonesAround(double centreHz, double shiftHz, bool markLow) {
  const double low = centreHz - shiftHz / 2.0;
  const double high = centreHz + shiftHz / 2.0;
  return markLow ? FskTones{low, high} : FskTones{high, low};
}

bool CheckFskParameters(double baud, double shiftHz, double centreHz, std::string& error) {
  if (!(baud >= 1.0 && baud <= 1200.0)) {
    error = "the rate must lie between 1 and 1200 baud";
    return false;
  }
  if (!(shiftHz > 0.0) || !(centreHz - shiftHz / 2.0 > 0.0)) {
    error = "the shift must be positive and both tones above 0 Hz";
    return false;
  }
  return true;
}

bool TonesInsideReceiverWindow(const FskTones& tones) {
  auto inside = [](double hz) {
    return hz >= kReceiverLowestToneHz && hz <= kReceiverHighestToneHz;
  };
  return inside(tones.markHz) && inside(tones.spaceHz);
}

void AppendUnits(std::vector<KeyElement>& elements, std::uint8_t code, int width,
                 double unitSeconds) {
  for (int i = 0; i < width; ++i) elements.push_back({UnitOf(code, width, i), unitSeconds});
}

FskPlan::FskPlan(const FskTones& tones, std::vector<KeyElement> elements)
    : tones_(tones), elements_(std::move(elements)) {
  ends_.reserve(elements_.size());
  double end = 0.0;
  for (const KeyElement& element : elements_) {
    end += element.seconds;
    ends_.push_back(end);
  }
}

double FskPlan::FrequencyAt(double t) const {
  if (elements_.empty()) return tones_.markHz;
  const auto it = std::upper_bound(ends_.begin(), ends_.end(), t);
  const auto index =
      std::min<std::size_t>(static_cast<std::size_t>(it - ends_.begin()), elements_.size() - 1);
  return elements_[index].mark ? tones_.markHz : tones_.spaceHz;
}

double FskPlan::HighestFrequency() const {
  return std::max(tones_.markHz, tones_.spaceHz);
}

}  // namespace siggen
