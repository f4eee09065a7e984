#pragma once
// The receiver families the simulator can play, and how each one's command
// stream falls into single commands.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace radiosim {

enum class Family {
  Icom,     // ICOM marine sets: "$PICOA" sentences ending in CR LF
  Pcr1000,  // ICOM IC-PCR1000: commands ending in CR LF, or a bare "I1?"
  Ts450s,   // Kenwood TS-450S: commands ending in ";"
  Hf150,    // Lowe HF-150: commands ending in CR
};

// The names the command line takes: "icom", "pcr1000", "ts450s", "hf150".
const std::vector<std::string>& FamilyNames();
std::optional<Family> FamilyNamed(std::string_view name);

}  // namespace radiosim
