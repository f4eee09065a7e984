#include "radiosim/Family.h"

#include <array>
#include <utility>

namespace radiosim {
namespace {

const std::array<std::pair<const char*, Family>, 4> kFamilies{{
    {"icom", Family::Icom},
    {"pcr1000", Family::Pcr1000},
    {"ts450s", Family::Ts450s},
    {"hf150", Family::Hf150},
}};

}  // namespace

const std::vector<std::string>& FamilyNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    for (const auto& [name, family] : kFamilies) all.emplace_back(name);
    return all;
  }();
  return names;
}

std::optional<Family> FamilyNamed(std::string_view name) {
  for (const auto& [known, family] : kFamilies) {
    if (name == known) return family;
  }
  return std::nullopt;
}

}  // namespace radiosim
