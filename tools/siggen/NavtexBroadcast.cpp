#include "siggen/NavtexBroadcast.h"

#include <cmath>

#include "siggen/Ita2.h"
#include "siggen/SitorCode.h"

namespace siggen {
namespace {

constexpr int kEndOfEmissionAlphas = 3;
// The RX copy of a character follows its DX copy by two DX/RX pairs and
// one slot: five slots.
constexpr int kRepetitionDelayPairs = 2;

bool CheckNavtexParameters(const NavtexParameters& p, std::string& error) {
  if (!CheckFskParameters(p.baud, p.shiftHz, p.centreHz, error)) return false;
  if (!(p.phasingSeconds >= 0.0 && p.tailSeconds >= 0.0)) {
    error = "phasing and tail times must not be negative";
    return false;
  }
  return true;
}

std::string MessageText(const NavtexParameters& p, std::string_view message) {
  std::string text;
  if (!p.header.empty()) text += p.header + "\n";
  text += message;
  text += "\n";
  if (!p.trailer.empty()) text += p.trailer + "\n";
  return text;
}

bool CorruptCopies(const std::vector<int>& indices, int messageLength, int firstSlot,
                   const char* copy, std::vector<std::uint8_t>& slots, std::string& error) {
  for (int index : indices) {
    if (index < 0 || index >= messageLength) {
      error = std::string("cannot corrupt the ") + copy + " copy of character " +
              std::to_string(index) + ": the message has " + std::to_string(messageLength) +
              " characters (0 to " + std::to_string(messageLength - 1) + ")";
      return false;
    }
    slots[static_cast<std::size_t>(firstSlot + 2 * index)] = sitor::kInvalid;
  }
  return true;
}

int PairsFor(double seconds, double baud) {
  const double pairSeconds = 2.0 * 7.0 / baud;
  return static_cast<int>(std::ceil(seconds / pairSeconds - 1e-9));
}

}  // namespace

std::vector<std::uint8_t> InterleaveFec(const std::vector<std::uint8_t>& message, int phasingPairs,
                                        int tailPairs) {
  std::vector<std::uint8_t> dx(static_cast<std::size_t>(phasingPairs), sitor::kPhasing2);
  dx.insert(dx.end(), message.begin(), message.end());
  dx.insert(dx.end(), kEndOfEmissionAlphas, sitor::kAlpha);
  dx.insert(dx.end(), static_cast<std::size_t>(tailPairs), sitor::kPhasing2);

  const int messageEnd = phasingPairs + static_cast<int>(message.size());
  std::vector<std::uint8_t> slots;
  slots.reserve(2 * dx.size());
  for (int k = 0; k < static_cast<int>(dx.size()); ++k) {
    const int repeated = k - kRepetitionDelayPairs;
    const bool carriesCopy = repeated >= phasingPairs && repeated < messageEnd;
    slots.push_back(dx[static_cast<std::size_t>(k)]);
    slots.push_back(carriesCopy ? dx[static_cast<std::size_t>(repeated)] : sitor::kPhasing1);
  }
  return slots;
}

std::optional<NavtexBroadcast> NavtexBroadcast::Create(const NavtexParameters& parameters,
                                                       std::string_view message,
                                                       std::string& error) {
  if (!CheckNavtexParameters(parameters, error)) return std::nullopt;
  std::vector<std::uint8_t> ita2Codes;
  if (!ita2::Encode(MessageText(parameters, message), false, ita2Codes, error)) {
    return std::nullopt;
  }
  std::vector<std::uint8_t> codes;
  codes.reserve(ita2Codes.size());
  for (std::uint8_t code : ita2Codes) codes.push_back(sitor::FromIta2(code));

  const int phasingPairs = PairsFor(parameters.phasingSeconds, parameters.baud);
  std::vector<std::uint8_t> slots =
      InterleaveFec(codes, phasingPairs, PairsFor(parameters.tailSeconds, parameters.baud));
  const int length = static_cast<int>(codes.size());
  const int firstDx = 2 * phasingPairs;
  const int firstRx = firstDx + 2 * kRepetitionDelayPairs + 1;
  if (!CorruptCopies(parameters.corruptDx, length, firstDx, "DX", slots, error) ||
      !CorruptCopies(parameters.corruptRx, length, firstRx, "RX", slots, error)) {
    return std::nullopt;
  }

  std::vector<KeyElement> elements;
  elements.reserve(slots.size() * sitor::kUnits);
  for (std::uint8_t code : slots) {
    AppendUnits(elements, code, sitor::kUnits, 1.0 / parameters.baud);
  }
  // SITOR's B units are keyed as mark.
  const FskTones tones = TonesAround(parameters.centreHz, parameters.shiftHz, parameters.invert);
  return NavtexBroadcast(parameters.baud, phasingPairs, std::move(codes), std::move(slots),
                         FskPlan(tones, std::move(elements)));
}

NavtexBroadcast::NavtexBroadcast(double baud, int phasingPairs,
                                 std::vector<std::uint8_t> messageCodes,
                                 std::vector<std::uint8_t> slots, FskPlan keying)
    : KeyedBroadcast(std::move(keying)),
      baud_(baud),
      phasingPairs_(phasingPairs),
      messageCodes_(std::move(messageCodes)),
      slots_(std::move(slots)) {}

}  // namespace siggen
