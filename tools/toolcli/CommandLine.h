#pragma once
// The generators' command lines, parsed by CLI11 with the conventions they
// share.

#include <CLI/CLI.hpp>

#include <iosfwd>

namespace toolcli {

// The conventions of every Stormglass program (common/cmdline/Conventions.h:
// --help wins over anything else on the line, a repeated option keeps its
// last value, "--invert=yes" is refused), with the help laid out by
// HelpLayout. Call before adding options: CLI11 gives an option the
// conventions in force when it is added.
void ApplyConventions(CLI::App& app);

// Parses the command line: -1 to go on, else the exit status to end with
// (0 after printing the help on `out`, 2 after a usage error on `errors`).
int ParseCommandLine(CLI::App& app, int argc, const char* const* argv, std::ostream& out,
                     std::ostream& errors);

}  // namespace toolcli
