#pragma once
// One parse of a command line by the conventions of Conventions.h.

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

namespace cmdline {

enum class Outcome {
  Proceed,    // every option read and checked
  HelpAsked,  // --help was on the line; nothing after it was checked
  Mistake,    // the line is wrong; `error` says why
};

struct Parsed {
  Outcome outcome = Outcome::Proceed;
  std::string error;  // CLI11's reason, with Outcome::Mistake
};

// Parses `args` (the program's name excluded, in the order given) into
// `app`, whose options are then set.
Parsed Parse(CLI::App& app, const std::vector<std::string>& args);

}  // namespace cmdline
