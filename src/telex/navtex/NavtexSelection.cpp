#include "telex/navtex/NavtexSelection.h"

namespace {
std::string LettersOf(std::string_view text, std::string_view always) {
  std::string letters;
  for (char letter : kAllLetters) {
    const char lower = static_cast<char>(letter - 'A' + 'a');
    const bool chosen = text.find(letter) != std::string_view::npos ||
                        text.find(lower) != std::string_view::npos ||
                        always.find(letter) != std::string_view::npos;
    if (chosen) letters.push_back(letter);
  }
  return letters;
}

bool Contains(const std::string& letters, char c) {
  return letters.find(c) != std::string::npos;
}
}  // namespace

void NavtexSelection::SetStations(std::string_view letters) {
  stations_ = LettersOf(letters, "");
}

void NavtexSelection::SetSubjects(std::string_view letters) {
  subjects_ = LettersOf(letters, kMandatorySubjects);
}

bool NavtexSelection::Accepts(const NavtexIdentity& id) const {
  if (!id.identified || id.serial == 0) return true;
  return Contains(stations_, id.station) && Contains(subjects_, id.subject);
}
