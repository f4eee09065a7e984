#include "siggen/HfChannels.h"

#include <array>

namespace siggen {
namespace {

constexpr std::array<HfChannelProfile, 4> kProfiles = {{
    {"good", 0.5e-3, 0.1},
    {"moderate", 1.0e-3, 0.5},
    {"poor", 2.0e-3, 1.0},
    {"flutter", 0.5e-3, 10.0},
}};

}  // namespace

const HfChannelProfile& ProfileOf(HfChannel channel) {
  return kProfiles[static_cast<std::size_t>(channel)];
}

std::optional<HfChannel> HfChannelNamed(std::string_view name) {
  for (std::size_t i = 0; i < kProfiles.size(); ++i) {
    if (name == kProfiles[i].name) return static_cast<HfChannel>(i);
  }
  return std::nullopt;
}

std::string HfChannelChoices() {
  std::string choices;
  for (std::size_t i = 0; i < kProfiles.size(); ++i) {
    if (i > 0) choices += i + 1 == kProfiles.size() ? " or " : ", ";
    choices += kProfiles[i].name;
  }
  return choices;
}

}  // namespace siggen
