#pragma once
// NAVTEX: SITOR collective B mode (forward error correction). Every
// character is sent twice, the first copy (DX) and, five character slots
// later, the repetition (RX), DX and RX slots alternating. The broadcast
// opens with phasing pairs (phasing signal 2 in DX, phasing signal 1 in RX),
// carries "ZCZC <id>" ... "NNNN", ends the emission with three idle alphas
// in DX and goes back to phasing pairs.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "siggen/FskKeying.h"

namespace siggen {

struct NavtexParameters {
  double baud = 100.0;
  double shiftHz = 170.0;
  double centreHz = 2000.0;
  // B units on the higher tone; invert puts them on the lower one (the
  // receiver tells the polarity from the 4:3 ratio of B and Y units).
  bool invert = false;
  double phasingSeconds = 10.0;  // before the message, whole pairs
  // After the message: the receiver frames bits in bursts of about five
  // seconds, so it needs this much more signal to print the last lines.
  double tailSeconds = 8.0;
  std::string header = "ZCZC EA01";  // first line; none when empty
  std::string trailer = "NNNN";      // last line; none when empty
  // Message characters (indices into MessageCodes) whose DX or RX copy is
  // sent as an invalid group.
  std::vector<int> corruptDx;
  std::vector<int> corruptRx;
};

class NavtexBroadcast : public KeyedBroadcast {
 public:
  static std::optional<NavtexBroadcast> Create(const NavtexParameters& parameters,
                                               std::string_view message, std::string& error);

  // 7-unit codes of the message as sent in DX (header, shifts, line ends and
  // trailer included), before any corruption.
  const std::vector<std::uint8_t>& MessageCodes() const { return messageCodes_; }
  // Every character slot in the order sent: DX, RX, DX, RX, ...
  const std::vector<std::uint8_t>& Slots() const { return slots_; }
  int PhasingPairs() const { return phasingPairs_; }
  // Slot of the DX copy of message character i; its RX copy is 5 slots later.
  int DxSlotOf(int i) const { return 2 * (phasingPairs_ + i); }
  double SlotSeconds() const { return 7.0 / baud_; }

 private:
  NavtexBroadcast(double baud, int phasingPairs, std::vector<std::uint8_t> messageCodes,
                  std::vector<std::uint8_t> slots, FskPlan keying);

  double baud_;
  int phasingPairs_;
  std::vector<std::uint8_t> messageCodes_;
  std::vector<std::uint8_t> slots_;
};

// DX and RX interleaving of a DX stream: phasingPairs phasing pairs, the
// message in DX with its repetition five slots later in RX, three idle
// alphas in DX, then tailPairs phasing pairs.
std::vector<std::uint8_t> InterleaveFec(const std::vector<std::uint8_t>& message, int phasingPairs,
                                        int tailPairs);

}  // namespace siggen
