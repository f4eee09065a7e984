#pragma once
// A NAVTEX transmitter's traffic: several messages, one after the other, as
// a station sends them in its slot — each its own emission with phasing
// before it and the idle alphas after, the keying never stopping between
// them. The messages come from a traffic script:
//
//   # a comment; blank lines are ignored between messages
//   @damage 20,30,40-42
//   ZCZC FB03
//   GALE WARNING ...
//   NNNN
//
// A message runs from its header line (beginning "ZCZC") to a line "NNNN".
// "@damage" sends both copies of the listed characters of the next message
// (numbered from 0 as sg-navtexgen --list-codes numbers them: header,
// shifts and line ends included) as invalid groups, as a burst of
// interference would leave them.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "siggen/FrequencyPlan.h"
#include "siggen/NavtexBroadcast.h"

namespace siggen {

struct TrafficMessage {
  int line = 0;  // of the header in the script
  std::string header;
  std::string body;  // lines joined by "\n"
  std::string trailer;
  std::vector<int> damaged;
};

// False, with the line and the reason, when the script is malformed or
// holds no message.
bool ParseTrafficScript(std::string_view script, std::vector<TrafficMessage>& messages,
                        std::string& error);

class NavtexTraffic : public FrequencyPlan {
 public:
  // Keying, tones and the phasing before the first message and after the
  // last from `emission` (its text and corruption fields are not used);
  // gapSeconds of phasing before each later message.
  static std::optional<NavtexTraffic> Create(const NavtexParameters& emission, double gapSeconds,
                                             const std::vector<TrafficMessage>& messages,
                                             std::string& error);

  double Duration() const override;
  double FrequencyAt(double t) const override;
  double HighestFrequency() const override;

  const std::vector<NavtexBroadcast>& Broadcasts() const { return broadcasts_; }
  // Transmitter time at which broadcast i (its phasing) begins.
  double StartOf(std::size_t i) const { return starts_[i]; }

 private:
  std::vector<NavtexBroadcast> broadcasts_;
  std::vector<double> starts_;
};

}  // namespace siggen
