#pragma once
// Radio telex: ITA2 start-stop characters keyed between two tones, with
// steady mark (idle) before and after the text.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "siggen/FskKeying.h"

namespace siggen {

struct TelexParameters {
  double baud = 50.0;
  double shiftHz = 170.0;
  double centreHz = 2000.0;
  double stopBits = 1.5;  // 1, 1.5 or 2
  // Mark is the higher tone, as the receiver expects with its "Invert"
  // option in the state it starts in; invert puts mark on the lower tone.
  bool invert = false;
  double idleBeforeSeconds = 2.0;
  double idleAfterSeconds = 2.0;
  bool unshiftOnSpace = false;
};

class TelexBroadcast : public KeyedBroadcast {
 public:
  // Nothing, with the reason in error, for bad parameters or a character
  // the alphabet cannot send.
  static std::optional<TelexBroadcast> Create(const TelexParameters& parameters,
                                              std::string_view text, std::string& error);

  const std::vector<std::uint8_t>& Codes() const { return codes_; }
  double BitSeconds() const { return 1.0 / parameters_.baud; }
  double CharacterSeconds() const { return (6.0 + parameters_.stopBits) / parameters_.baud; }
  // Start of the first character's start bit.
  double FirstCharacterStart() const { return parameters_.idleBeforeSeconds; }

 private:
  TelexBroadcast(const TelexParameters& parameters, std::vector<std::uint8_t> codes,
                 FskPlan keying);

  TelexParameters parameters_;
  std::vector<std::uint8_t> codes_;
};

}  // namespace siggen
