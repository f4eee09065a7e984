#pragma once
// The HF propagation channels the generators can put a broadcast through:
// the CCIR "good", "moderate" and "poor" channels and a "flutter" channel
// like a high-latitude path, each two equal paths of Rayleigh fading.

#include <optional>
#include <string>
#include <string_view>

namespace siggen {

enum class HfChannel { Good, Moderate, Poor, Flutter };

struct HfChannelProfile {
  const char* name;
  double delaySeconds;     // the second path arrives this much later
  double dopplerSpreadHz;  // two-sided spread (twice the spectrum's standard deviation)
};

const HfChannelProfile& ProfileOf(HfChannel channel);
std::optional<HfChannel> HfChannelNamed(std::string_view name);
// "good, moderate, poor or flutter", for messages.
std::string HfChannelChoices();

}  // namespace siggen
