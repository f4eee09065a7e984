#include "siggen/TelexBroadcast.h"

#include "siggen/Ita2.h"

namespace siggen {
namespace {

bool CheckTelexParameters(const TelexParameters& p, std::string& error) {
  if (!CheckFskParameters(p.baud, p.shiftHz, p.centreHz, error)) return false;
  if (p.stopBits != 1.0 && p.stopBits != 1.5 && p.stopBits != 2.0) {
    error = "the stop element must last 1, 1.5 or 2 bits";
    return false;
  }
  if (!(p.idleBeforeSeconds >= 0.0 && p.idleAfterSeconds >= 0.0)) {
    error = "idle times must not be negative";
    return false;
  }
  return true;
}

std::vector<KeyElement> KeyCharacters(const TelexParameters& p,
                                      const std::vector<std::uint8_t>& codes) {
  const double bit = 1.0 / p.baud;
  std::vector<KeyElement> elements;
  elements.reserve(codes.size() * 7 + 2);
  elements.push_back({true, p.idleBeforeSeconds});
  for (std::uint8_t code : codes) {
    elements.push_back({false, bit});  // start element
    AppendUnits(elements, code, ita2::kUnits, bit);
    elements.push_back({true, p.stopBits * bit});
  }
  elements.push_back({true, p.idleAfterSeconds});
  return elements;
}

}  // namespace

std::optional<TelexBroadcast> TelexBroadcast::Create(const TelexParameters& parameters,
                                                     std::string_view text, std::string& error) {
  if (!CheckTelexParameters(parameters, error)) return std::nullopt;
  std::vector<std::uint8_t> codes;
  if (!ita2::Encode(text, parameters.unshiftOnSpace, codes, error)) return std::nullopt;
  const FskTones tones = TonesAround(parameters.centreHz, parameters.shiftHz, parameters.invert);
  FskPlan keying(tones, KeyCharacters(parameters, codes));
  return TelexBroadcast(parameters, std::move(codes), std::move(keying));
}

TelexBroadcast::TelexBroadcast(const TelexParameters& parameters, std::vector<std::uint8_t> codes,
                               FskPlan keying)
    : KeyedBroadcast(std::move(keying)), parameters_(parameters), codes_(std::move(codes)) {}

}  // namespace siggen
