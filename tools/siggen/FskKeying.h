#pragma once
// Frequency-shift keying shared by radio telex and NAVTEX: a signal keyed
// between two tones, element by element, with continuous phase (the
// oscillator is the renderer's).

#include <cstdint>
#include <string>
#include <vector>

#include "siggen/FrequencyPlan.h"

namespace siggen {

// One keyed element: mark (telex stop polarity, SITOR "B") or space, held
// for a number of seconds.
struct KeyElement {
  bool mark = true;
  double seconds = 0.0;
};

struct FskTones {
  double markHz = 0.0;
  double spaceHz = 0.0;
};

// Tones centreHz +/- shiftHz / 2; mark on the higher tone unless markLow.
FskTones TonesAround(double centreHz, double shiftHz, bool markLow);

// Checks a rate, shift and centre before a keying is built.
bool CheckFskParameters(double baud, double shiftHz, double centreHz, std::string& error);

// The tone window in which the receiver's spectrum search looks for the
// two tones; tones outside it are legal to generate (tests need them) but
// a receiver will not lock.
inline constexpr double kReceiverLowestToneHz = 1076.7;
inline constexpr double kReceiverHighestToneHz = 2691.7;
bool TonesInsideReceiverWindow(const FskTones& tones);

// Appends the units of a code, first sent (most significant) first, each
// unitSeconds long, a 1 keyed as mark.
void AppendUnits(std::vector<KeyElement>& elements, std::uint8_t code, int width,
                 double unitSeconds);

class FskPlan : public FrequencyPlan {
 public:
  FskPlan(const FskTones& tones, std::vector<KeyElement> elements);

  double Duration() const override { return ends_.empty() ? 0.0 : ends_.back(); }
  double FrequencyAt(double t) const override;
  double HighestFrequency() const override;

  const FskTones& Tones() const { return tones_; }
  const std::vector<KeyElement>& Elements() const { return elements_; }

 private:
  FskTones tones_;
  std::vector<KeyElement> elements_;
  std::vector<double> ends_;  // end time of each element
};

}  // namespace siggen

namespace siggen {

// Telex and NAVTEX broadcasts are keyings with a history; this base gives
// them the frequency plan of their keying.
class KeyedBroadcast : public FrequencyPlan {
 public:
  double Duration() const override { return keying_.Duration(); }
  double FrequencyAt(double t) const override { return keying_.FrequencyAt(t); }
  double HighestFrequency() const override { return keying_.HighestFrequency(); }
  const FskPlan& Keying() const { return keying_; }

 protected:
  explicit KeyedBroadcast(FskPlan keying) : keying_(std::move(keying)) {}

 private:
  FskPlan keying_;
};

}  // namespace siggen
