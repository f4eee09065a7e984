#pragma once
// The conventions every Stormglass command line follows, on top of CLI11:
// --help wins over anything else on the line, a repeated option keeps its
// last value, and a flag takes no value.

#include <CLI/CLI.hpp>

#include <string>

namespace cmdline {

// -h,--help in place of CLI11's own help flag, described by `description`.
// It is handled as soon as it is read, before any value is checked: the
// usual way to ask is to add --help to a line that does not work yet.
// Parse() then reports Outcome::HelpAsked.
CLI::Option* AddHelpFlag(CLI::App& app, const std::string& description);

// Given twice, an option keeps its last value; a flag takes no value
// ("--png=yes" is refused); and AddHelpFlag, whose option it returns. Call
// before adding options or subcommands: CLI11 gives each the conventions in
// force when it is added (a subcommand takes all but the help flag).
CLI::Option* ApplyConventions(CLI::App& app, const std::string& helpDescription);

}  // namespace cmdline
