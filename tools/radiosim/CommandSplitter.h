#pragma once
// Cuts the bytes a controller sends into the commands of one receiver family.
// Every byte ends up in exactly one command, so a log of the commands is a
// log of the line.

#include <string>
#include <string_view>
#include <vector>

#include "radiosim/Family.h"

namespace radiosim {

class CommandSplitter {
 public:
  explicit CommandSplitter(Family family) : family_(family) {}

  // The commands `bytes` completes, in the order they were sent.
  std::vector<std::string> Feed(std::string_view bytes);

  // True while the bytes held back form a command that is complete only if
  // nothing follows it: the IC-PCR1000's signal query "I1?" may come without
  // a line end, so it is taken as a command once the line has gone quiet.
  bool AwaitsQuiet() const;
  // The command held back, once the line has been quiet; empty otherwise.
  std::string Quiet();

  // Whatever the line ended with that is not a whole command.
  std::string TakeRest();

 private:
  bool Complete() const;

  Family family_;
  std::string pending_;
};

}  // namespace radiosim
