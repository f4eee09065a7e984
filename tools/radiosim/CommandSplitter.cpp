#include "radiosim/CommandSplitter.h"

#include <utility>

namespace radiosim {
namespace {

constexpr std::string_view kBareSignalQuery = "I1?";

}  // namespace

bool CommandSplitter::Complete() const {
  switch (family_) {
    case Family::Icom:
    case Family::Pcr1000:
      return pending_.ends_with("\r\n");
    case Family::Ts450s:
      return pending_.ends_with(';');
    case Family::Hf150:
      return pending_.ends_with('\r');
  }
  return false;
}

bool CommandSplitter::AwaitsQuiet() const {
  return family_ == Family::Pcr1000 && pending_ == kBareSignalQuery;
}

std::vector<std::string> CommandSplitter::Feed(std::string_view bytes) {
  std::vector<std::string> commands;
  for (char c : bytes) {
    // Anything but the start of a line end after a bare "I1?" means the
    // query had none.
    if (AwaitsQuiet() && c != '\r') commands.push_back(TakeRest());
    pending_ += c;
    if (Complete()) commands.push_back(TakeRest());
  }
  return commands;
}

std::string CommandSplitter::Quiet() { return AwaitsQuiet() ? TakeRest() : std::string(); }

std::string CommandSplitter::TakeRest() { return std::exchange(pending_, std::string()); }

}  // namespace radiosim
